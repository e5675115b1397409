// Movies captured into send data and frame blocks: which movie frames land in which slot, the
// controller's memory limit, and the jobs' threads.

#include "flash_capture_support.h"

#include "platform/threads/worker_thread.h"
#include "player/area_data_block.h"
#include "plugin-api/item/item_data_records.h"
#include "plugins/flash/flash_capture.h"
#include "plugins/flash/flash_render.h"
#include "plugins/flash/frame_block_ledger.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace flash;
using namespace flashtest;

namespace {

constexpr int kMovieWidth = 100;

// The lit columns of row 0 of plane 0 in frame slot `slot` of `frames` (offset 0).
std::vector<int> litColumns(const std::uint8_t* frames, const MovieArea& area, int planes, int slot)
{
    const std::uint8_t* row = frames + std::int64_t(slot) * area.planeBytes() * planes;
    std::vector<int> columns;
    for (int c = 0; c < area.width; ++c) {
        if (row[c / 8] & (0x80 >> (c % 8)))
            columns.push_back(c);
    }
    return columns;
}

class FlashCapture : public ::testing::Test
{
protected:
    QString movie(int frames, const QColor& color = Qt::white)
    {
        return writeMovie(m_dir, QStringLiteral("movie%1.swf").arg(frames),
                          columnMovie(frames, kMovieWidth, color));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FlashCapture, SteppingShowsEveryNthFrameFromTheFirst)
{
    struct Case
    {
        int movieFrames;
        int shareIndex;
        std::vector<int> firstMovieFrames;
        int frames;
    };
    const Case cases[] = {
        {100, 9, {0, 2, 4, 6}, 50},
        {100, 19, {0, 1, 2, 3}, 100},
        {100, 0, {0, 20, 40, 60}, 5},
        {10, 0, {0}, 1},
    };
    for (const Case& c : cases) {
        const FlashItemParams params =
            areaParams(movie(c.movieFrames), 0, 0, kMovieWidth, 8, c.shareIndex);
        const auto bytes = captureSendData(params, display(0));
        ASSERT_TRUE(bytes);
        const MovieArea area = movieArea(params);
        ASSERT_EQ(bytes->size(), std::size_t(kSendHeadBytes + area.planeBytes() * c.frames));
        EXPECT_EQ(((*bytes)[7] << 8) | (*bytes)[8], c.frames);
        for (std::size_t slot = 0; slot < c.firstMovieFrames.size(); ++slot) {
            EXPECT_EQ(litColumns(bytes->data() + kSendHeadBytes, area, 1, int(slot)),
                      std::vector<int>{c.firstMovieFrames[slot]})
                << c.movieFrames << " frames, index " << c.shareIndex << ", slot " << slot;
        }
    }
}

TEST_F(FlashCapture, SendDataTakesTheScreensPlaneOrderAndThePreviewKeepsRgb)
{
    FlashItemParams params = areaParams(movie(4, QColor(0, 255, 0)), 0, 0, kMovieWidth, 8);
    const MovieArea area = movieArea(params);
    const auto sent = captureSendData(params, display(2, true));
    ASSERT_TRUE(sent);
    const std::uint8_t* frame = sent->data() + kSendHeadBytes;
    EXPECT_TRUE(litColumns(frame + area.planeBytes(), area, 3, 0).empty());
    EXPECT_EQ(litColumns(frame + 2 * area.planeBytes(), area, 3, 0), std::vector<int>{0});

    FrameBlockLedger ledger;
    FrameDataResult out;
    startFrameCapture(out, params, display(2, true), ledger);
    ASSERT_TRUE(out.data);
    ASSERT_TRUE(out.playerThread->join(10000));
    const std::uint8_t* block = out.data + kFrameBlockHeadBytes;
    EXPECT_EQ(litColumns(block + area.planeBytes(), area, 3, 0), std::vector<int>{0});
    EXPECT_TRUE(litColumns(block + 2 * area.planeBytes(), area, 3, 0).empty());
    ledger.releaseUntaken(out.data);
}

TEST_F(FlashCapture, FramesBeyondTheControllersMemoryAreSentDark)
{
    FlashItemParams params = areaParams(movie(100), 0, 0, kMovieWidth, 8, 19);
    params.memoryLimit = 1000; // 100 frames of 104 bytes do not fit
    const auto bytes = captureSendData(params, display(0));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), std::size_t(kSendHeadBytes + 104 * 100));
    EXPECT_TRUE(std::all_of(bytes->begin() + kSendHeadBytes, bytes->end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST_F(FlashCapture, AnAreaWithoutPixelsOrAReadableMovieBuildsNoFrames)
{
    EXPECT_FALSE(captureSendData(areaParams(movie(4), 0, 0, 0, 8), display(0)));

    // An unreadable movie gives one dark frame, as an area whose file is gone.
    const QString broken = writeMovie(m_dir, QStringLiteral("broken.swf"), "FWS not a movie");
    const auto bytes = captureSendData(areaParams(broken, 0, 0, 16, 8), display(0));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), std::size_t(kSendHeadBytes + 2 * 8));

    FrameBlockLedger ledger;
    FrameDataResult out;
    out.length = 99;
    FlashItemParams huge = areaParams(movie(4), 0, 0, 2000, 2000);
    huge.bRecord = 1;
    huge.nRecordTime = 15; // 450 frames of three 500,000-byte planes: 675,000,000 bytes
    startFrameCapture(out, huge, display(2), ledger);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.length, 0);
    EXPECT_EQ(out.playerThread, nullptr);
    EXPECT_EQ(ledger.count(), 0);
}

TEST_F(FlashCapture, SendCaptureRunsTheCallersEventLoopUntilItEnds)
{
    FlashItemParams params = areaParams(movie(10), 0, 0, kMovieWidth, 8);
    params.bRecord = 1;
    params.nRecordTime = 1; // 30 pictures, 30 ms of the movie apart
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    const auto bytes = captureSendData(params, display(0));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(bytes->size(), std::size_t(kSendHeadBytes + 104 * 30));
    // Every picture of the playing movie was captured: none of the frames is dark.
    const MovieArea area = movieArea(params);
    for (int slot = 0; slot < 30; ++slot)
        EXPECT_EQ(litColumns(bytes->data() + kSendHeadBytes, area, 1, slot).size(), 1u) << slot;
}

TEST_F(FlashCapture, FrameBlockFillsOnItsThreadAndStopsWhenAsked)
{
    FlashItemParams params = areaParams(movie(100), 0, 0, kMovieWidth, 8);
    params.bRecord = 1;
    params.nRecordTime = 15; // 450 pictures take 13.5 s
    FrameBlockLedger ledger;
    FrameDataResult out;
    out.playerStop = 1;
    startFrameCapture(out, params, display(0), ledger);
    ASSERT_TRUE(out.data);
    EXPECT_EQ(out.playerStop, 0);
    EXPECT_EQ(out.frameCount, 450);
    EXPECT_EQ(out.length, kFrameBlockHeadBytes + 104 * 450);
    ASSERT_TRUE(out.playerThread);
    EXPECT_TRUE(out.playerThread->isRunning());
    const AreaBlockResult read =
        readAreaDataBlock({out.data, std::size_t(out.length)}, out.colorType);
    ASSERT_TRUE(read.block);
    ASSERT_EQ(read.block->pages.size(), 1u);
    EXPECT_EQ(read.block->pages[0].frameCount, 450);

    out.playerStop = 1;
    out.playerThread->requestStop();
    ASSERT_TRUE(out.playerThread->join(2000));
    const MovieArea area = movieArea(params);
    EXPECT_TRUE(litColumns(out.data + kFrameBlockHeadBytes, area, 1, 449).empty());
    EXPECT_TRUE(ledger.releaseUntaken(out.data));
    EXPECT_EQ(ledger.count(), 0);
}

// A recording takes slot k at k x 30 ms of the movie's own time, whatever the machine's clock
// does meanwhile: the send data and the preview's block hold the same frames on every run.
TEST_F(FlashCapture, ARecordingTakesTheMovieAtItsOwnTimesOnEveryRun)
{
    // 40 frames at 30 a second recorded for 2 s: slot k shows movie frame 0.9 k, round the loop.
    FlashItemParams params = areaParams(movie(40), 0, 0, kMovieWidth, 8);
    params.bRecord = 1;
    params.nRecordTime = 2;
    const MovieArea area = movieArea(params);
    const auto first = captureSendData(params, display(0));
    const auto second = captureSendData(params, display(0));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    for (int slot = 0; slot < 60; ++slot) {
        EXPECT_EQ(litColumns(first->data() + kSendHeadBytes, area, 1, slot),
                  std::vector<int>{slot * 9 / 10 % 40})
            << "slot " << slot;
    }

    FrameBlockLedger ledger;
    FrameDataResult out;
    startFrameCapture(out, params, display(0), ledger);
    ASSERT_TRUE(out.data);
    ASSERT_TRUE(out.playerThread->join(30000));
    ASSERT_EQ(out.length - kFrameBlockHeadBytes, std::int32_t(first->size()) - kSendHeadBytes);
    EXPECT_TRUE(
        std::equal(first->begin() + kSendHeadBytes, first->end(), out.data + kFrameBlockHeadBytes));
    ledger.releaseUntaken(out.data);
}
