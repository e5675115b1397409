#include "tests/plugins/common/item_send_sim_fixture.h"

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/support/test_support.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QtEndian>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sendsim {

namespace {

qsizetype firstDifference(const QByteArray& a, const QByteArray& b)
{
    const auto [at, _] = std::mismatch(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    return at - a.cbegin();
}

} // namespace

ItemEditorTest::ItemEditorTest(const QString& folder, int pluginType)
    : m_folder(folder)
    , m_pluginType(pluginType)
{}

ItemEditorTest::~ItemEditorTest() = default;

void ItemEditorTest::SetUp()
{
    registry = std::make_unique<PluginRegistry>(m_folder);
    SetRegionPluginHost(registry.get());
    table = registry->GetPluginFunctions(m_pluginType);
    ASSERT_NE(table, nullptr) << registry->loadProblems().join(u'\n').toStdString();
    editor = table->CreateEditor(&parent, &parent);
    ASSERT_NE(editor, nullptr);
}

void ItemEditorTest::TearDown()
{
    SetRegionPluginHost(nullptr);
    delete editor;
    editor = nullptr;
    registry.reset();
}

void chooseFile(QWidget* window, const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
}

CRegion* addNetworkArea(CProjectDocument& doc, int kind, int colourType)
{
    CScreen* screen = doc.AddScreen();
    if (screen == nullptr)
        return nullptr;
    screen->communicationType = kMediumEthernet;
    screen->color = colourType;
    if (doc.AddProgram(0) == nullptr)
        return nullptr;
    return doc.AddArea(0, 0, kind);
}

QByteArray bytesOf(const std::uint8_t* data, int length)
{
    return data ? QByteArray(reinterpret_cast<const char*>(data), length) : QByteArray();
}

QByteArray sendData(ItemPluginFunctions& table, void* params, CRegion& area)
{
    const ItemSendData* sent = table.BuildSendData(params, &area.display(), &area.context(), 0);
    return sent != nullptr ? bytesOf(sent->data, sent->length) : QByteArray();
}

QByteArray lxtoolAreaData(const QString& project, const QString& folder, const QStringList& entry)
{
    const QString out = folder + u"/entry.bin"_s;
    QFile::remove(out);
    const testsupport::ToolRun run = testsupport::runLxtool(
        QStringList{u"area-data"_s, project, u"--program"_s, u"0"_s, u"--area"_s, u"0"_s} + entry +
        QStringList{u"-o"_s, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return testsupport::readFile(out);
}

::testing::AssertionResult deliveredAsCompiled(const testsupport::LxtoolDelivery& delivery,
                                               quint16 imageId)
{
    // The image id stands after the frame's sixteen header bytes.
    constexpr int kImageIdOffset = 16;
    if (!delivery.problem.isEmpty())
        return ::testing::AssertionFailure() << delivery.problem.toStdString();
    if (delivery.received.size() <= kImageIdOffset + 1)
        return ::testing::AssertionFailure() << delivery.received.size() << " bytes received";
    const quint16 received =
        qFromBigEndian<quint16>(delivery.received.constData() + kImageIdOffset);
    if (received != imageId)
        return ::testing::AssertionFailure() << "image id " << received;
    if (delivery.received != delivery.compiled)
        return ::testing::AssertionFailure()
               << delivery.received.size() << " bytes received, " << delivery.compiled.size()
               << " compiled, first different at "
               << firstDifference(delivery.received, delivery.compiled);
    return ::testing::AssertionSuccess();
}

PreviewPlayer::PreviewPlayer(ItemPluginFunctions& table, FrameDataResult* frames)
    : m_rowBytes((frames->screenWidth + 7) / 8)
    , m_red(std::size_t(m_rowBytes * frames->screenHeight))
    , m_green(m_red.size())
    , m_target{int(m_red.size()), m_red.data(), m_green.data(), nullptr, nullptr}
{
    WorkerThread* started = nullptr;
    m_playerId = table.StartFrameThread(&m_target, frames, &started);
    m_thread.reset(started);
    if (m_thread)
        m_thread->postThreadMessage(kThreadMessagePlay);
}

PreviewPlayer::~PreviewPlayer()
{
    stop();
}

int PreviewPlayer::litRed(const ItemRect& rect) const
{
    int lit = 0;
    for (int y = rect.PointY; y < rect.PointY + rect.AreaH; ++y) {
        for (int x = rect.PointX; x < rect.PointX + rect.AreaW; ++x)
            lit += (m_red[std::size_t(y * m_rowBytes + x / 8)] >> (7 - x % 8)) & 1;
    }
    return lit;
}

bool PreviewPlayer::stop()
{
    if (!m_thread)
        return true;
    m_thread->postThreadMessage(kThreadMessageQuit);
    const bool ended = m_thread->join(5000);
    if (ended)
        m_thread.reset();
    return ended;
}

} // namespace sendsim
