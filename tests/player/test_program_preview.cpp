#include "platform/threads/window_message.h"
#include "platform/threads/worker_thread.h"
#include "player/area_player_thread.h"
#include "player/preview/preview_run.h"
#include "player/preview/program_preview_thread.h"
#include "player/preview/screen_preview_thread.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/player/area_block_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QObject>

#include <atomic>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace blocktest;

// A 32 x 16 screen of one plane at zoom 1: rows of 96 picture bytes.
constexpr int kWidth = 32;
constexpr int kHeight = 16;
constexpr int kStride = 96;
constexpr int kPreviewPeriod_ms = 10;
constexpr int kWait_ms = 10000;
// Areas on whole bytes of the plane rows, away from the screen's edge where the program's border
// runs: no two threads draw into the same byte.
constexpr AreaGeometry kLeftArea{8, 4, 8, 4};
constexpr AreaGeometry kRightArea{16, 8, 8, 4};

int startPlayer(FrameTarget* target, FrameDataResult* frames, WorkerThread** out)
{
    return startAreaEffectPlayer(target, frames, {}, out);
}

// A clock-like item: no player.
int noPlayer(FrameTarget*, FrameDataResult*, WorkerThread** out)
{
    *out = nullptr;
    return 1;
}

std::atomic<bool> stubbornRelease{false};

// A player that ends only when the test lets it, whatever it is told.
int startStubbornPlayer(FrameTarget*, FrameDataResult*, WorkerThread** out)
{
    auto thread = std::make_unique<WorkerThread>([](ThreadQueue&) {
        while (!stubbornRelease)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    thread->start();
    *out = thread.release();
    return 1000;
}

ItemPluginFunctions table(int (*startFrameThread)(FrameTarget*, FrameDataResult*, WorkerThread**))
{
    ItemPluginFunctions functions{};
    functions.StartFrameThread = startFrameThread;
    return functions;
}

// A wall clock that moves a second at a time when the test moves it: one calendar day, from
// 12:00:00.
class SecondsClock : public PreviewClock
{
public:
    qint64 monotonic_ms() const override { return qint64(seconds) * 1000; }
    LocalDateTime localNow() const override
    {
        const int now = seconds;
        return {2030, 5, 6, 12 + now / 3600, now / 60 % 60, now % 60, 0};
    }

    std::atomic<int> seconds{0};
};

ItemPluginFunctions playerTable = table(&startPlayer);
ItemPluginFunctions clockTable = table(&noPlayer);
ItemPluginFunctions stubbornTable = table(&startStubbornPlayer);

// The window of the preview: it takes each picture as the frame protocol says and keeps the last
// one and the programs they came from.
class PictureWindow : public QObject, public MessageWindow
{
public:
    explicit PictureWindow(std::vector<std::shared_ptr<PreviewFrame>> frames)
        : MessageWindow(this)
        , m_frames(std::move(frames))
    {
        onMessage(kPreviewFrameReady, [this](const WindowMessage& message) {
            take(int(message.wParam));
            return LRESULT(0);
        });
    }

    // The LED at (x, y) of the last picture taken, as its B,G,R bytes.
    QByteArray led(int x, int y) const { return picture.mid(y * kStride + x * 3, 3).toHex(' '); }

    std::vector<int> programs;
    QByteArray picture;

private:
    void take(int program)
    {
        PreviewPlanes& planes = *m_frames.at(std::size_t(program))->planes;
        {
            std::lock_guard lock(planes.rgbMutex);
            picture = QByteArray(reinterpret_cast<const char*>(planes.rgb.data()),
                                 qsizetype(planes.rgb.size()));
        }
        planes.framePosted = false;
        programs.push_back(program);
    }

    std::vector<std::shared_ptr<PreviewFrame>> m_frames;
};

// Frames and the areas' frame data they point to, built as the editor builds them.
class PreviewFixture : public ::testing::Test
{
protected:
    std::shared_ptr<PreviewFrame> newFrame(int programIndex)
    {
        auto frame = std::make_shared<PreviewFrame>();
        frame->zoom = 1;
        frame->width = kWidth;
        frame->height = kHeight;
        frame->programIndex = programIndex;
        frame->planes = ZeroedPreviewPlanes(1, kWidth, kHeight);
        m_frames.push_back(frame);
        return frame;
    }

    // An area whose one frame is lit all over, shown at once and never cleared: each cycle ends
    // at once, or after `dwell` seconds.
    void addArea(PreviewFrame& frame, const AreaGeometry& area, ItemPluginFunctions* plugin,
                 int dwell = 0)
    {
        Header header;
        header.area = area;
        header.dwell = dwell;
        const Bytes& bytes = m_blocks.emplace_back(
            block(header, blocktest::frame(area, 1, [](int, int, int) { return true; })));
        FrameDataResult& data = m_data.emplace_back();
        data.data = const_cast<std::uint8_t*>(bytes.data());
        data.length = std::int32_t(bytes.size());
        data.screenWidth = kWidth;
        data.screenHeight = kHeight;
        frame.frameData.push_back(&data);
        frame.plugins.push_back(plugin);
    }

    static std::shared_ptr<const AreaBorderRecord> border()
    {
        auto record = std::make_shared<AreaBorderRecord>();
        record->thickness = 1;
        record->patternLength = 8;
        // One row for each of the three planes: the border runs, so the picture keeps changing.
        record->pattern = QByteArray("\xF0\x00\x00", 3);
        return record;
    }

    // Two areas with players, one whose plug-in has none, one without a plug-in, and the
    // program's border.
    std::shared_ptr<PreviewFrame> program(int programIndex = 0)
    {
        auto frame = newFrame(programIndex);
        addArea(*frame, kLeftArea, &playerTable);
        addArea(*frame, {0, 12, 8, 2}, &clockTable);
        addArea(*frame, kRightArea, &playerTable);
        addArea(*frame, {24, 4, 8, 2}, nullptr);
        frame->programBorder = border();
        return frame;
    }

    void showIn(PictureWindow& window)
    {
        for (const auto& frame : m_frames)
            frame->target = window.messageHandle();
    }

    static bool waitFor(const std::function<bool()>& done)
    {
        return testsupport::processEventsUntil(done, kWait_ms);
    }

    static constexpr const char* kRed = "00 00 ff";
    static constexpr const char* kUnlit = "44 44 44";

    std::vector<std::shared_ptr<PreviewFrame>> m_frames;
    std::deque<Bytes> m_blocks;
    std::deque<FrameDataResult> m_data;
};

using ProgramPreview = PreviewFixture;
using ScreenPreview = PreviewFixture;

TEST_F(ProgramPreview, ThePlayersPicturesReachTheWindowUntilStopEndsEveryThread)
{
    const auto frame = program();
    PictureWindow window(m_frames);
    showIn(window);
    const int keptBefore = WorkerThread::keptThreadCount();
    auto run = PreviewRun::startProgram(frame, kPreviewPeriod_ms);
    ASSERT_TRUE(waitFor([&] {
        return window.programs.size() >= 3 && window.led(8, 4) == kRed &&
               window.led(23, 11) == kRed;
    }));
    EXPECT_EQ(window.led(16, 4), kUnlit);
    EXPECT_EQ(window.led(1, 12), kUnlit) << "the area without a player";

    EXPECT_TRUE(run->stop());
    EXPECT_TRUE(run->stop());
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore);
}

// Paused, the composing thread sleeps until it is resumed: at most the pass under way when the
// pause came, and then nothing for many periods.
TEST_F(ProgramPreview, APausedPreviewComposesNothingUntilItIsResumed)
{
    const auto frame = program();
    PictureWindow window(m_frames);
    showIn(window);
    ProgramPreviewThread preview(frame, kPreviewPeriod_ms);
    preview.start();
    ASSERT_TRUE(waitFor([&] { return window.led(8, 4) == kRed; }));

    for (bool suspend : {true, false}) {
        preview.pause(suspend);
        const int composed = preview.framesComposed();
        const int passes = preview.passes();
        EXPECT_FALSE(testsupport::processEventsUntil([&] { return preview.passes() > passes + 1; },
                                                     20 * kPreviewPeriod_ms))
            << "suspend " << suspend;
        EXPECT_LE(preview.framesComposed(), composed + 1) << "suspend " << suspend;

        window.picture.clear();
        preview.resume(suspend);
        ASSERT_TRUE(waitFor([&] {
            return preview.framesComposed() > composed + 1 && window.led(8, 4) == kRed &&
                   window.led(23, 11) == kRed;
        })) << "suspend "
            << suspend;
    }
    preview.requestEnd();
    EXPECT_TRUE(preview.finish(kProgramEndWait_ms));
}

// Planes that nothing changes are drawn into a picture once, however many periods pass, and once
// more after a resume: the window may have shown another program's picture meanwhile.
TEST_F(ProgramPreview, AnUnchangedPictureIsComposedOnceAndAgainAfterAResume)
{
    // An area whose plug-in is not loaded: nothing draws it, neither a player nor the window, so
    // the seconds passing change nothing either.
    const auto frame = newFrame(0);
    addArea(*frame, kLeftArea, nullptr);
    PictureWindow window(m_frames);
    showIn(window);
    const auto clock = std::make_shared<SecondsClock>();
    ProgramPreviewThread preview(frame, kPreviewPeriod_ms, clock);
    preview.start();
    ASSERT_TRUE(waitFor([&] { return preview.passes() >= 5 && window.programs.size() == 1; }));
    clock->seconds = 1;
    const int passesBefore = preview.passes();
    ASSERT_TRUE(waitFor([&] { return preview.passes() >= passesBefore + 5; }));
    EXPECT_EQ(preview.framesComposed(), 1);
    EXPECT_EQ(window.led(8, 4), kUnlit);

    preview.pause(true);
    preview.resume(true);
    const int passes = preview.passes();
    ASSERT_TRUE(waitFor([&] { return preview.passes() >= passes + 10; }));
    EXPECT_EQ(preview.framesComposed(), 2);
    EXPECT_EQ(window.programs, (std::vector<int>{0, 0}));
    preview.requestEnd();
    EXPECT_TRUE(preview.finish(kProgramEndWait_ms));
}

// A player that does not end within the wait is left to end; the planes it draws into stay
// alive until it has.
TEST_F(ProgramPreview, APlayerThatDoesNotEndKeepsThePlanesUntilItHasEnded)
{
    stubbornRelease = false;
    auto frame = newFrame(0);
    addArea(*frame, kLeftArea, &stubbornTable);
    const std::weak_ptr<PreviewPlanes> planes = frame->planes;
    const int keptBefore = WorkerThread::keptThreadCount();
    auto run = PreviewRun::startProgram(frame, kPreviewPeriod_ms);
    frame.reset();
    m_frames.clear();

    EXPECT_FALSE(run->stop());
    run.reset();
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore + 1);
    EXPECT_FALSE(planes.expired());

    stubbornRelease = true;
    EXPECT_TRUE(WorkerThread::joinKeptThreads(kWait_ms));
    EXPECT_TRUE(planes.expired());
}

TEST_F(ScreenPreview, PlaysTheProgramsOfTheScreenInTurn)
{
    for (int i = 0; i < 3; ++i) {
        auto frame = newFrame(i);
        // A second a turn, so that each program's own thread draws before its turn ends.
        addArea(*frame, i == 1 ? kRightArea : kLeftArea, &playerTable, 1);
    }
    PictureWindow window(m_frames);
    showIn(window);
    const int keptBefore = WorkerThread::keptThreadCount();
    auto run = PreviewRun::startScreen(m_frames, int(m_frames.size()), kPreviewPeriod_ms);
    // Round the screen and back to the first program.
    ASSERT_TRUE(waitFor([&] {
        const auto& seen = window.programs;
        const auto last = std::find(seen.begin(), seen.end(), 2);
        return last != seen.end() && std::find(last, seen.end(), 0) != seen.end();
    }));
    const auto& seen = window.programs;
    EXPECT_LT(std::find(seen.begin(), seen.end(), 0), std::find(seen.begin(), seen.end(), 1));
    EXPECT_LT(std::find(seen.begin(), seen.end(), 1), std::find(seen.begin(), seen.end(), 2));

    EXPECT_TRUE(run->stop());
    EXPECT_EQ(WorkerThread::keptThreadCount(), keptBefore);
}

// The window draws the areas without a player (the clocks) over every picture from the time it
// then is: each new second of the wall clock brings one picture, though the planes stay the same,
// and a second that has not ended brings none.
TEST_F(ProgramPreview, EachNewSecondBringsAPictureForTheClocksTheWindowDraws)
{
    const auto frame = newFrame(0);
    addArea(*frame, kLeftArea, &clockTable);
    PictureWindow window(m_frames);
    showIn(window);
    const auto clock = std::make_shared<SecondsClock>();
    ProgramPreviewThread preview(frame, kPreviewPeriod_ms, clock);
    preview.start();
    ASSERT_TRUE(waitFor([&] { return window.programs.size() == 1; }));
    for (const int second : {1, 2, 60}) {
        const std::size_t shown = window.programs.size();
        clock->seconds = second;
        ASSERT_TRUE(waitFor([&] { return window.programs.size() == shown + 1; }))
            << "second " << second;
        const int passes = preview.passes();
        ASSERT_TRUE(waitFor([&] { return preview.passes() >= passes + 5; }));
        EXPECT_EQ(window.programs.size(), shown + 1) << "second " << second;
    }
    EXPECT_EQ(preview.framesComposed(), 4);
    preview.requestEnd();
    EXPECT_TRUE(preview.finish(kProgramEndWait_ms));
}

// In the whole-screen preview too, the program on show brings a picture each new second.
TEST_F(ScreenPreview, EachNewSecondBringsAPictureForTheClocksTheWindowDraws)
{
    auto frame = newFrame(0);
    addArea(*frame, kLeftArea, &clockTable);
    PictureWindow window(m_frames);
    showIn(window);
    const auto clock = std::make_shared<SecondsClock>();
    ScreenPreviewThread preview(m_frames, 1, kPreviewPeriod_ms, clock);
    preview.start();
    ASSERT_TRUE(waitFor([&] { return !window.programs.empty(); }));
    for (const int second : {1, 2, 3}) {
        const std::size_t shown = window.programs.size();
        clock->seconds = second;
        ASSERT_TRUE(waitFor([&] { return window.programs.size() > shown; })) << "second " << second;
    }
    preview.requestEnd();
    EXPECT_TRUE(preview.finish(kScreenEndWait_ms));
}

} // namespace
