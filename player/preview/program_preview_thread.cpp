#include "player/preview/program_preview_thread.h"

#include "platform/threads/worker_thread.h"
#include "player/area_player_thread.h"
#include "player/borders/border_thread.h"
#include "player/preview/all_items_finished_map.h"
#include "player/preview/led_picture.h"
#include "player/preview/preview_frame_record.h"
#include "plugin-api/item/item_plugin.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

constexpr WPARAM kSuspendPlayer = 1;
constexpr WPARAM kHidePlayer = 0;

const auto kFinishedCallback =
    LPARAM(reinterpret_cast<std::intptr_t>(static_cast<ItemFinishedCallback>(&ReportItemFinished)));

WPARAM pauseKind(bool suspendPlayers)
{
    return suspendPlayers ? kSuspendPlayer : kHidePlayer;
}

bool planesFit(const PreviewFrame& frame)
{
    if (!frame.planes || frame.zoom < kMinLedZoom || frame.zoom > kMaxLedZoom || frame.width <= 0 ||
        frame.height <= 0)
        return false;
    const std::size_t planeBytes =
        std::size_t(PreviewPlaneRowBytes(frame.width)) * std::size_t(frame.height);
    const std::size_t rgbBytes = std::size_t(PreviewRgbRowBytes(frame.zoom, frame.width)) *
                                 std::size_t(frame.zoom) * std::size_t(frame.height);
    const PreviewPlanes& planes = *frame.planes;
    return planes.red.size() == planeBytes && planes.green.size() == planeBytes &&
           planes.blue.size() == planeBytes && planes.rgb.size() == rgbBytes;
}

// The screen's planes as one frame shows them.
struct PlaneCopy
{
    std::vector<std::uint8_t> red;
    std::vector<std::uint8_t> green;
    std::vector<std::uint8_t> blue;
};

// False once the end is asked for; the pause and play messages only wake the thread.
bool takeMessages(ThreadQueue& queue)
{
    while (std::optional<ThreadMessage> message = queue.peekMessage()) {
        if (message->id == kThreadMessageQuit)
            return false;
    }
    return !queue.stopRequested();
}

// The program's border runs round the whole screen, wherever the record puts it.
std::shared_ptr<const AreaBorderRecord> screenBorder(const PreviewFrame& frame)
{
    if (!frame.programBorder)
        return nullptr;
    auto border = std::make_shared<AreaBorderRecord>(*frame.programBorder);
    border->x = 0;
    border->y = 0;
    border->width = frame.width;
    border->height = frame.height;
    return border;
}

// The local wall-clock second of `now` as one number, for telling whether a new one has begun.
qint64 secondOf(const LocalDateTime& now)
{
    const qint64 day = (qint64(now.year) * 12 + now.month) * 31 + now.day;
    return ((day * 24 + now.hour) * 60 + now.minute) * 60 + now.second;
}

} // namespace

struct ProgramPreviewThread::State
{
    State(std::shared_ptr<PreviewFrame> frame, int period_ms,
          std::shared_ptr<const PreviewClock> clock)
        : frame(std::move(frame))
        , period_ms(std::max(period_ms, 1))
        , clock(std::move(clock))
    {}

    void startBorders();
    void startPlayers(WorkerThread* owner);
    void play(bool paused);
    void pauseThreads(bool suspendPlayers);
    void resumeThreads(bool suspendPlayers);
    void run(ThreadQueue& queue);
    bool takeChangedPlanes();
    bool newClockSecond();
    void compose();
    void deliver();
    // Ends the border threads and players, once however it is reached.
    void end();
    bool endThreads();

    const std::shared_ptr<PreviewFrame> frame;
    const int period_ms;
    const std::shared_ptr<const PreviewClock> clock;
    FrameTarget target;
    // One per area that has a plug-in table, in area order; 0 where the area has no player.
    // Written before the composing thread starts, read-only afterwards.
    std::vector<int> playerIds;
    // Whether an area with a plug-in has no player, so that the window draws it: set with
    // playerIds.
    bool windowDrawsAreas = false;
    // The wall-clock second of the last picture; the composing thread's own.
    std::optional<qint64> shownSecond;
    // The planes as the last frame showed them; the composing thread's own.
    PlaneCopy shown;
    // Asked for by pause() and resume(), before the start too; once started, the composing
    // thread also waits on its queue's pause.
    std::atomic<bool> paused{false};
    // Set by each resume: the next pass shows a frame even when the planes have not changed
    // since the last one, for the window may show another program's picture meanwhile.
    std::atomic<bool> showAgain{true};
    std::atomic<int> frames{0};
    std::atomic<int> passes{0};

    // The threads the preview ends; emptied by the end, so that a late pause or resume finds
    // nothing to do.
    std::mutex threadsMutex;
    std::vector<std::unique_ptr<WorkerThread>> borders;
    std::vector<std::unique_ptr<WorkerThread>> players;
    // Set by the end under threadsMutex: a resume after it marks no players unfinished again,
    // which would leave their entries in the process-wide map.
    bool ended = false;

    std::once_flag endOnce;
    std::atomic<bool> allEnded{true};
};

void ProgramPreviewThread::State::startBorders()
{
    std::vector<std::shared_ptr<const AreaBorderRecord>> records = frame->borders;
    records.insert(records.begin(), screenBorder(*frame));
    std::lock_guard lock(threadsMutex);
    for (const auto& record : records) {
        if (auto thread = startBorderThread(frame->planes, frame->width, frame->height,
                                            frame->colourType, record))
            borders.push_back(std::move(thread));
    }
}

void ProgramPreviewThread::State::startPlayers(WorkerThread* owner)
{
    PreviewPlanes& planes = *frame->planes;
    target.planeBytes = std::int32_t(planes.red.size());
    target.redPlane = planes.red.data();
    target.greenPlane = planes.green.data();
    target.bluePlane = planes.blue.data();
    target.ownerThread = owner;
    target.planesLock = &planes.planesMutex;
    std::lock_guard lock(threadsMutex);
    for (std::size_t area = 0; area < frame->plugins.size(); ++area) {
        ItemPluginFunctions* plugin = frame->plugins[area];
        if (!plugin)
            continue;
        FrameDataResult* data = area < frame->frameData.size() ? frame->frameData[area] : nullptr;
        WorkerThread* started = nullptr;
        const int id = plugin->StartFrameThread && data
                           ? plugin->StartFrameThread(&target, data, &started)
                           : 0;
        std::unique_ptr<WorkerThread> thread(started);
        if (id >= kFirstPlayerId && thread) {
            playerIds.push_back(id);
            players.push_back(std::move(thread));
            continue;
        }
        playerIds.push_back(0);
        windowDrawsAreas = true;
        // A thread that comes with "no player" is not one the preview can drive.
        if (thread) {
            thread->holdUntilEnded(frame->planes);
            thread->handOverToKeeper();
        }
    }
    AllItemsFinishedMap::instance().markUnfinished(playerIds);
}

void ProgramPreviewThread::State::play(bool paused)
{
    std::lock_guard lock(threadsMutex);
    // A border started paused holds before its first drawing.
    for (const auto& border : borders) {
        if (paused)
            border->pause();
        border->postThreadMessage(kThreadMessagePlay);
    }
    for (const auto& player : players)
        player->postThreadMessage(kThreadMessagePlay, 0, kFinishedCallback);
}

void ProgramPreviewThread::State::pauseThreads(bool suspendPlayers)
{
    std::lock_guard lock(threadsMutex);
    for (const auto& border : borders)
        border->pause();
    // A player is paused by its own message: WorkerThread::pause() would only hide it.
    for (const auto& player : players)
        player->postThreadMessage(kThreadMessagePause, pauseKind(suspendPlayers));
}

void ProgramPreviewThread::State::resumeThreads(bool suspendPlayers)
{
    std::lock_guard lock(threadsMutex);
    if (ended)
        return;
    AllItemsFinishedMap::instance().markUnfinished(playerIds);
    for (const auto& border : borders)
        border->resume();
    for (const auto& player : players)
        player->postThreadMessage(kThreadMessagePlay, pauseKind(suspendPlayers), kFinishedCallback);
}

// One pass a period while the preview plays; paused, the thread sleeps on its queue until it is
// resumed or ended, and wakes for nothing else.
void ProgramPreviewThread::State::run(ThreadQueue& queue)
{
    while (takeMessages(queue) && queue.waitWhilePaused()) {
        // A pause that came since the wait: the window belongs to the next program now, and a
        // late picture of this one would stay there while the next one's planes do not change.
        if (!paused)
            compose();
        ++passes;
        if (!queue.sleepFor(period_ms))
            break;
    }
    end();
}

// Copies the planes under their lock when they differ from those the last frame showed; false
// when nothing has changed.
bool ProgramPreviewThread::State::takeChangedPlanes()
{
    PreviewPlanes& planes = *frame->planes;
    std::lock_guard lock(planes.planesMutex);
    if (planes.red == shown.red && planes.green == shown.green && planes.blue == shown.blue)
        return false;
    shown.red = planes.red;
    shown.green = planes.green;
    shown.blue = planes.blue;
    return true;
}

// True when the program has areas the window draws and the wall clock has reached another second
// since the last picture: the clocks among them show a new time.
bool ProgramPreviewThread::State::newClockSecond()
{
    if (!windowDrawsAreas)
        return false;
    const qint64 second = secondOf(clock->localNow());
    if (shownSecond == second)
        return false;
    shownSecond = second;
    return true;
}

// The picture is drawn from the copy of the planes, so that the players and borders wait for a
// comparison or copy of the planes at most, never for the drawing. Planes that have not changed
// are not drawn again, unless the window's clocks are due: the picture of the last frame is
// theirs.
void ProgramPreviewThread::State::compose()
{
    const bool changed = takeChangedPlanes();
    const bool clockDue = newClockSecond();
    if (!showAgain.exchange(false) && !changed && !clockDue)
        return;
    PreviewPlanes& planes = *frame->planes;
    const bool green = frame->colourType >= 1;
    const bool blue = frame->colourType >= 2;
    const LedPlanes leds{shown.red.data(), green ? shown.green.data() : nullptr,
                         blue ? shown.blue.data() : nullptr, frame->width, frame->height};
    {
        std::lock_guard lock(planes.rgbMutex);
        RenderLedPicture(leds, frame->zoom, planes.rgb.data());
    }
    ++frames;
    deliver();
}

// One message at a time: while the window has not taken the last picture, it will find this one.
void ProgramPreviewThread::State::deliver()
{
    PreviewPlanes& planes = *frame->planes;
    if (!frame->target || planes.framePosted.exchange(true))
        return;
    if (!postMessage(frame->target, kPreviewFrameReady, WPARAM(frame->programIndex)))
        planes.framePosted = false;
}

void ProgramPreviewThread::State::end()
{
    std::call_once(endOnce, [this] {
        allEnded = endThreads();
        AllItemsFinishedMap::instance().remove(playerIds);
    });
}

bool ProgramPreviewThread::State::endThreads()
{
    std::vector<std::unique_ptr<WorkerThread>> threads;
    {
        std::lock_guard lock(threadsMutex);
        ended = true;
        threads = std::move(borders);
        for (auto& player : players)
            threads.push_back(std::move(player));
        borders.clear();
        players.clear();
    }
    // All are asked first and waited for together, so that the wait is one bound for all.
    for (const auto& thread : threads) {
        thread->postThreadMessage(kThreadMessageQuit);
        thread->requestStop();
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kPlayerEndWait_ms);
    bool all = true;
    for (const auto& thread : threads) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (thread->join(int(std::max<qint64>(left.count(), 0))))
            continue;
        qWarning() << "A preview thread did not end within" << kPlayerEndWait_ms
                   << "ms; it is left to end and keeps the preview's planes until it has";
        thread->holdUntilEnded(frame->planes);
        thread->handOverToKeeper();
        all = false;
    }
    return all;
}

ProgramPreviewThread::ProgramPreviewThread(std::shared_ptr<PreviewFrame> frame, int period_ms,
                                           std::shared_ptr<const PreviewClock> clock)
    : m_state(std::make_shared<State>(std::move(frame), period_ms, std::move(clock)))
{}

ProgramPreviewThread::~ProgramPreviewThread()
{
    requestEnd();
    finish(kProgramEndWait_ms);
}

bool ProgramPreviewThread::frameUsable() const
{
    return m_state->frame && planesFit(*m_state->frame);
}

void ProgramPreviewThread::start(bool paused, bool suspendPlayers)
{
    if (m_thread)
        return;
    if (!frameUsable()) {
        qWarning() << "A preview frame whose planes do not fit its size shows nothing";
        return;
    }
    m_thread = std::make_unique<WorkerThread>(
        [state = m_state](ThreadQueue& queue) { state->run(queue); });
    // A pause asked for before the start holds too.
    paused = paused || m_state->paused;
    m_state->paused = paused;
    m_state->startBorders();
    m_state->startPlayers(m_thread.get());
    m_state->play(paused);
    if (paused) {
        m_state->pauseThreads(suspendPlayers);
        m_thread->pause();
    }
    m_thread->start();
}

const ProgramSchedule& ProgramPreviewThread::schedule() const
{
    return m_state->frame->schedule;
}

void ProgramPreviewThread::pause(bool suspendPlayers)
{
    m_state->paused = true;
    m_state->pauseThreads(suspendPlayers);
    if (m_thread)
        m_thread->pause();
}

void ProgramPreviewThread::resume(bool suspendPlayers)
{
    m_state->resumeThreads(suspendPlayers);
    m_state->paused = false;
    m_state->showAgain = true;
    if (m_thread)
        m_thread->resume();
}

bool ProgramPreviewThread::isPlayFinished(qint64 start_ms, qint64 now_ms) const
{
    return ItemsPlayFinished(m_state->playerIds, now_ms - start_ms);
}

void ProgramPreviewThread::requestEnd()
{
    if (!m_thread)
        return;
    m_thread->postThreadMessage(kThreadMessageQuit);
    m_thread->requestStop();
}

bool ProgramPreviewThread::finish(int timeout_ms)
{
    if (m_finished)
        return *m_finished;
    if (!m_thread) {
        // Never started: the end has nothing to wait for.
        m_state->end();
        m_finished = m_state->allEnded.load();
    } else if (m_thread->join(timeout_ms)) {
        m_finished = m_state->allEnded.load();
    } else {
        // It still ends its threads itself, later: the end is never run from two places.
        qWarning() << "A program preview did not end in time; it is left to end";
        m_thread->handOverToKeeper();
        m_finished = false;
    }
    return *m_finished;
}

int ProgramPreviewThread::framesComposed() const
{
    return m_state->frames;
}

int ProgramPreviewThread::passes() const
{
    return m_state->passes;
}
