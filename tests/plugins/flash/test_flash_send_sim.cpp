// A movie area as a user makes one: the movie opened through the editor's file dialog, the
// preview built and drawn, the project saved and sent by lxtool to a simulated controller on
// loopback. The controller receives what `lxtool image` compiles, the area's bytes in it are the
// plug-in's, each frame lights the movie's column, and `lxtool area-data` gives what the plug-in
// gives.

#include "model/area/region.h"
#include "model/area/region_plugin_host.h"
#include "model/project/project_document.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_flash.h"
#include "plugin-api/item/item_plugin.h"
#include "plugins/flash/flash_form.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/plugins/flash/flash_capture_support.h"
#include "tests/plugins/flash/flash_plugin_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// At x = 13 the area's first dot is bit 5 of its rows, which are 5 bytes long.
const ItemRect kAreaRect{13, 4, 32, 8};
constexpr int kOffset = 5;
constexpr int kRowBytes = 5;
constexpr int kPlanes = 3;
// 40 frames are stepped through at half of them: movie frames 0, 2, 4, ...
constexpr int kMovieFrames = 40;
constexpr int kAreaFrames = 20;
constexpr qsizetype kFrameBytes = kPlanes * 8 * kRowBytes;
constexpr qsizetype kSentHeadBytes = 20;
constexpr qsizetype kBlockHeadBytes = 60;

// The lit dots of each row of each plane of `frame`, as (plane, row, dot) positions.
std::vector<std::array<int, 3>> litDots(const QByteArray& frames, int frame)
{
    std::vector<std::array<int, 3>> lit;
    for (int plane = 0; plane < kPlanes; ++plane) {
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8 * kRowBytes; ++bit) {
                const qsizetype at = frame * kFrameBytes + (plane * 8 + row) * kRowBytes + bit / 8;
                if (quint8(frames.at(at)) & (0x80 >> (bit % 8)))
                    lit.push_back({plane, row, bit - kOffset});
            }
        }
    }
    return lit;
}

// The built plug-in with its page, and the program's areas reaching it.
class FlashSendSim : public flashtest::FlashPluginTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FlashPluginTest::SetUp());
        SetRegionPluginHost(registry);
    }
    void TearDown() override { SetRegionPluginHost(nullptr); }

    // The open button, the file dialog answered with `path`.
    void openThroughEditor(const QString& path)
    {
        testsupport::onNextModalWindow([&](QWidget* window) { sendsim::chooseFile(window, path); });
        editor->findChild<QPushButton*>(u"7002"_s)->click();
    }
};

TEST_F(FlashSendSim, AMovieOpenedInTheEditorIsPreviewedAndSentAsLxtoolCompilesIt)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"movie.lx3"_s);
    const QString movie =
        flashtest::writeMovie(folder, u"columns.swf"_s, flashtest::columnMovie(kMovieFrames, 32));

    QByteArray areaBytes;
    {
        CProjectDocument doc;
        CRegion* area = sendsim::addNetworkArea(doc, kFlashArea, 2);
        ASSERT_NE(area, nullptr);
        auto* params = static_cast<FlashItemParams*>(area->GetParamBlock());
        params->rect = kAreaRect;
        params->ScanValueR = params->ScanValueG = params->ScanValueB = 127;
        ASSERT_TRUE(area->BindToEditor(1));
        openThroughEditor(movie);
        ASSERT_EQ(flash::MoviePath(*params), movie);
        ASSERT_EQ(params->bRecord, 0);
        EXPECT_EQ(table->StoreItem(), 0);

        // The preview's block, once its capture has ended, holds the frames that are sent.
        const FrameDataResult* frames = area->BuildFrameData();
        ASSERT_NE(frames->data, nullptr);
        if (frames->playerThread) {
            ASSERT_TRUE(frames->playerThread->join(30000));
        }
        const QByteArray previewFrames =
            sendsim::bytesOf(frames->data, frames->length).mid(kBlockHeadBytes);
        int length = 0;
        ASSERT_NE(table->RenderPreview(2, &length, params, &area->display(), &area->context()),
                  nullptr);
        EXPECT_EQ(params->pageCount, kAreaFrames);
        EXPECT_EQ(params->currentPage, 2);

        areaBytes = sendsim::sendData(*table, params, *area);
        ASSERT_EQ(areaBytes.size(), kSentHeadBytes + kAreaFrames * kFrameBytes);
        EXPECT_EQ(areaBytes.mid(kSentHeadBytes), previewFrames);
        // Frame i is movie frame 2i: its white column lights dot 2i mod 32 of every row of each
        // plane.
        for (int frame = 0; frame < kAreaFrames; ++frame) {
            std::vector<std::array<int, 3>> expected;
            for (int plane = 0; plane < kPlanes; ++plane) {
                for (int row = 0; row < 8; ++row)
                    expected.push_back({plane, row, 2 * frame % 32});
            }
            EXPECT_EQ(litDots(areaBytes.mid(kSentHeadBytes), frame), expected) << frame;
        }
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4663);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4663));
    EXPECT_TRUE(delivery.received.contains(areaBytes));

    // lxtool's entries on the saved project give what the plug-in gives for the reopened area.
    CProjectDocument reopened;
    ASSERT_EQ(reopened.OpenProjectFile(project).status, OpenFileResult::Opened);
    CRegion* area = reopened.GetArea(0, 0, 0);
    ASSERT_NE(area, nullptr);
    const auto areaData = [&](const QString& entry) {
        return sendsim::lxtoolAreaData(project, folder.path(), {entry});
    };
    EXPECT_EQ(areaData(u"--send"_s), areaBytes);
    const FrameDataResult* frames = area->BuildFrameData();
    ASSERT_NE(frames->data, nullptr);
    if (frames->playerThread) {
        ASSERT_TRUE(frames->playerThread->join(30000));
    }
    EXPECT_EQ(areaData(u"--frames"_s), sendsim::bytesOf(frames->data, frames->length));
}

// A recording area, saved and compiled by lxtool twice: the same image both times, carrying the
// frames the plug-in records for the area in the program.
TEST_F(FlashSendSim, ARecordingAreaCompilesToTheSameImageOnEveryRun)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"recorded.lx3"_s);
    const QString movie =
        flashtest::writeMovie(folder, u"columns.swf"_s, flashtest::columnMovie(kMovieFrames, 32));
    QByteArray areaBytes;
    {
        CProjectDocument doc;
        CRegion* area = sendsim::addNetworkArea(doc, kFlashArea, 2);
        ASSERT_NE(area, nullptr);
        auto* params = static_cast<FlashItemParams*>(area->GetParamBlock());
        params->rect = kAreaRect;
        flash::SetMoviePath(*params, movie);
        params->bRecord = 1;
        params->nRecordTime = 1;
        areaBytes = sendsim::sendData(*table, params, *area);
        ASSERT_EQ(areaBytes.size(), kSentHeadBytes + 30 * kFrameBytes);
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }
    QByteArray images[2];
    for (int run = 0; run < 2; ++run) {
        const QString image = folder.filePath(u"image%1.bin"_s.arg(run));
        // The image id is the one thing a compile may choose afresh: the test names it.
        const testsupport::ToolRun compiled =
            testsupport::runLxtool({u"image"_s, project, u"--image-id"_s, u"7"_s, u"-o"_s, image});
        ASSERT_EQ(compiled.exitCode, 0) << compiled.err.constData();
        images[run] = testsupport::readFile(image);
    }
    EXPECT_TRUE(images[0].contains(areaBytes));
    EXPECT_EQ(images[0], images[1]);
}

} // namespace
