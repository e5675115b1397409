// A text area as a user makes one: added to a project, its text typed into the editor, previewed
// by its player, saved, sent by lxtool to a simulated controller on loopback, and opened again.
// The controller receives what `lxtool image` compiles for the saved project.

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "model/project/card_type_table.h"
#include "model/project/korbit_doc.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "platform/worker_thread.h"
#include "player/area_data_block.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item_data_records.h"
#include "plugin-api/item_params_text.h"
#include "plugin-api/item_plugin.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QTemporaryDir>
#include <QTextEdit>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kSingleLineTextArea = 1;
constexpr int kTextPluginType = 1;
constexpr int kImageIdOffset = 16;
const QString kTyped = QStringLiteral("Hi LED");

QByteArray contentOf(const CRegion& area)
{
    const auto* text = static_cast<const TextItemParams*>(area.params()->block());
    return QByteArray(reinterpret_cast<const char*>(text->Content), text->DataLength);
}

// Lit LEDs of the screen's red plane inside the area.
int litInArea(const std::vector<std::uint8_t>& plane, int rowBytes, const ItemRect& rect)
{
    int lit = 0;
    for (int y = rect.PointY; y < rect.PointY + rect.AreaH; ++y) {
        for (int x = rect.PointX; x < rect.PointX + rect.AreaW; ++x)
            lit += (plane[std::size_t(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1;
    }
    return lit;
}

class ScribeletSendSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry = std::make_unique<PluginRegistry>(QStringLiteral(SCRIBELET_PLUGIN_DIR));
        SetRegionPluginHost(registry.get());
        table = registry->GetPluginFunctions(kTextPluginType);
        ASSERT_NE(table, nullptr) << registry->loadProblems().join(u'\n').toStdString();
        editor = table->CreateEditor(&parent, &parent);
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        SetRegionPluginHost(nullptr);
        // The editor goes before its plug-in.
        delete editor;
        registry.reset();
    }

    QWidget parent;
    std::unique_ptr<PluginRegistry> registry;
    ItemPluginFunctions* table = nullptr;
    QWidget* editor = nullptr;
};

TEST_F(ScribeletSendSim, ATypedTextIsPreviewedSentAsLxtoolCompilesItAndReopened)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("text.lx3"));
    QByteArray typedContent;
    QByteArray areaBytes;
    {
        CKorbitDoc doc;
        CScreen* screen = doc.AddScreen();
        ASSERT_NE(screen, nullptr);
        screen->COMMTYPE = kMediumEthernet;
        screen->color = 1;
        ASSERT_NE(doc.AddProgram(0), nullptr);
        CRegion* area = doc.AddArea(0, 0, kSingleLineTextArea);
        ASSERT_NE(area, nullptr);
        auto* text = static_cast<TextItemParams*>(area->GetParamBlock());
        text->rect = {8, 4, 64, 16};
        text->ShowMode = 1;

        // The user types a bold text in the program's LED font.
        ASSERT_TRUE(area->BindToEditor(1));
        auto* edit = editor->findChild<QTextEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setFontFamily(QStringLiteral("LX_Font"));
        edit->setFontPointSize(8);
        edit->setFontWeight(QFont::Bold);
        testsupport::typeText(edit, kTyped);
        ASSERT_EQ(edit->toPlainText(), kTyped);
        EXPECT_EQ(table->StoreItem(), 0);
        typedContent = contentOf(*area);
        ASSERT_TRUE(typedContent.startsWith("{\\rtf1"));

        // The preview: the area's frame block plays, and its player lights the area's LEDs.
        const FrameDataResult* frames = area->BuildFrameData();
        ASSERT_NE(frames->data, nullptr);
        const AreaBlockResult block =
            readAreaDataBlock({frames->data, std::size_t(frames->length)}, frames->colorType);
        ASSERT_TRUE(block.block && block.block->playable());
        const int rowBytes = (frames->screenWidth + 7) / 8;
        std::vector<std::uint8_t> red(std::size_t(rowBytes * frames->screenHeight));
        std::vector<std::uint8_t> green(red.size());
        FrameTarget target{int(red.size()), red.data(), green.data(), nullptr, nullptr};
        WorkerThread* started = nullptr;
        const int player = table->StartFrameThread(&target, area->BuildFrameData(), &started);
        ASSERT_GE(player, 2);
        std::unique_ptr<WorkerThread> thread(started);
        thread->postThreadMessage(kThreadMessagePlay);
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return litInArea(red, rowBytes, text->rect) > 20; }, 10000));
        thread->postThreadMessage(kThreadMessageQuit);
        ASSERT_TRUE(thread->join(5000));

        const ItemSendData* sent =
            table->BuildSendData(text, &area->display(), &area->context(), 0);
        ASSERT_NE(sent, nullptr);
        areaBytes = QByteArray(reinterpret_cast<const char*>(sent->data), sent->length);
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4660);
    ASSERT_TRUE(delivery.problem.isEmpty()) << delivery.problem.toStdString();
    const QByteArray& received = delivery.received;
    ASSERT_GT(received.size(), kImageIdOffset + 1);
    EXPECT_EQ(qFromBigEndian<quint16>(received.constData() + kImageIdOffset), 4660);
    EXPECT_EQ(received, delivery.compiled);
    ASSERT_TRUE(std::any_of(areaBytes.cbegin(), areaBytes.cend(), [](char b) { return b != 0; }));
    EXPECT_TRUE(received.contains(areaBytes));

    // Opened again, the area holds the same text, and the editor shows it with its format.
    CKorbitDoc reopened;
    ASSERT_EQ(reopened.OpenProjectFile(project).status, OpenFileResult::Opened);
    CRegion* area = reopened.GetArea(0, 0, 0);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(contentOf(*area), typedContent);
    ASSERT_TRUE(area->BindToEditor(1));
    auto* edit = editor->findChild<QTextEdit*>();
    EXPECT_EQ(edit->toPlainText(), kTyped);
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), u"LX_Font");
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
