#include "player/area_player_thread.h"

#include "platform/threads/library_pin.h"
#include "platform/threads/worker_thread.h"
#include "player/effects/area_effect_player.h"
#include "player/plane_blit.h"
#include "player/play_message.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <random>
#include <vector>

int newPlayerId()
{
    static std::atomic<unsigned> issued{0};
    return kFirstPlayerId + int(issued.fetch_add(1) % unsigned(INT_MAX - kFirstPlayerId));
}

namespace {

bool actsOn(MessageId id)
{
    return id == kThreadMessageQuit || id == kThreadMessagePlay || id == kThreadMessagePause;
}

const ThreadMessage kQuit{kThreadMessageQuit, 0, 0, {}};

} // namespace

// Waits up to `timeout_ms` for one of the player's messages, removing and ignoring others; a
// queued message is taken even with a timeout of 0. A stop request reads as 0x408.
std::optional<ThreadMessage> takePlayerMessage(ThreadQueue& queue, int timeout_ms)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Rounded up: a wait cut to whole milliseconds downwards would not wait at all.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        std::optional<ThreadMessage> message =
            queue.getMessage(int(std::max<long long>(left.count(), 0)));
        if (queue.stopRequested())
            return kQuit;
        if (!message)
            return std::nullopt;
        if (actsOn(message->id))
            return message;
    }
}

// Blocks until one of the player's messages arrives.
ThreadMessage waitForPlayerMessage(ThreadQueue& queue)
{
    for (;;) {
        std::optional<ThreadMessage> message = queue.getMessage();
        if (!message)
            return kQuit;
        if (actsOn(message->id))
            return *message;
    }
}

namespace {

constexpr int kDwellPass_ms = 10;
constexpr int kMessagePass_ms = 1;
constexpr int kCaptureStopWait_ms = 1000;

// What the thread owns: the block (a copy, or the movie's block in place), the player and its
// planes, the callback, and the pin of the plug-in code it calls last.
class PlayerRun
{
public:
    PlayerRun(int id, const AreaPlayerOptions& options, FrameDataResult* frames,
              const ScreenPlanes& screen)
        : m_id(id)
        , m_options(options)
        , m_frames(frames)
        , m_ownedBlock(options.ownsBlock ? frames->data : nullptr)
        , m_capture(options.ownsBlock ? frames->playerThread : nullptr)
        , m_screen(screen)
    {
        if (options.releaseBlock)
            m_pin =
                std::make_unique<LibraryPin>(reinterpret_cast<const void*>(options.releaseBlock));
    }

    std::vector<std::uint8_t>& copy() { return m_copy; }
    void setPlayer(const AreaDataBlock& block)
    {
        const std::uint32_t seed = m_options.seed ? *m_options.seed : std::random_device{}();
        m_player = std::make_unique<AreaEffectPlayer>(block, m_options.useTextEnd, seed);
    }

    void run(ThreadQueue& queue);
    // The movie item's block goes back to the plug-in once its capture job has ended.
    void releaseOwnedBlock();

private:
    bool waitForPlay(ThreadQueue& queue);
    bool handle(ThreadQueue& queue, ThreadMessage message);
    std::optional<ThreadMessage> waitAfterStep(ThreadQueue& queue, const PlayerStep& step);
    void restart(bool drawing);
    void report(int finished) const;

    int m_id = 0;
    AreaPlayerOptions m_options;
    // Only its capture stop flag is touched after the start, once, as the player ends.
    FrameDataResult* m_frames = nullptr;
    // Noted at the start: the host may delete the FrameDataResult while the player waits for the
    // capture job.
    std::uint8_t* m_ownedBlock = nullptr;
    WorkerThread* m_capture = nullptr;
    ScreenPlanes m_screen;
    std::vector<std::uint8_t> m_copy;
    std::unique_ptr<AreaEffectPlayer> m_player;
    ItemFinishedCallback m_callback = nullptr;
    std::unique_ptr<LibraryPin> m_pin;
};

void PlayerRun::run(ThreadQueue& queue)
{
    if (!waitForPlay(queue))
        return;
    if (m_options.startDelay_ms > 0) {
        if (auto message = takePlayerMessage(queue, m_options.startDelay_ms);
            message && !handle(queue, *message))
            return;
    }
    for (;;) {
        const PlayerStep step = m_player->next();
        if (step.reportFinished)
            report(1);
        if (step.kind != PlayerStep::Kind::Idle && m_player->drawing())
            blitArea(m_player->display(), m_screen);
        if (auto message = waitAfterStep(queue, step); message && !handle(queue, *message))
            return;
    }
}

// Before it plays, the player waits for 0x41E and its callback; 0x41F means nothing yet.
bool PlayerRun::waitForPlay(ThreadQueue& queue)
{
    for (;;) {
        const ThreadMessage message = waitForPlayerMessage(queue);
        if (message.id == kThreadMessageQuit)
            return false;
        if (message.id == kThreadMessagePlay) {
            m_callback = reinterpret_cast<ItemFinishedCallback>(message.lParam);
            return true;
        }
    }
}

// The step's sleep, its dwell's 10 ms passes and the 1 ms pass for messages after every step,
// waited for as one wait on the queue: the player wakes once a step, when the next one is due,
// unless a message (a stop included) comes first and ends the waiting at once.
std::optional<ThreadMessage> PlayerRun::waitAfterStep(ThreadQueue& queue, const PlayerStep& step)
{
    return takePlayerMessage(queue,
                             step.sleep_ms + step.dwellPasses * kDwellPass_ms + kMessagePass_ms);
}

// False when the player is to end.
bool PlayerRun::handle(ThreadQueue& queue, ThreadMessage message)
{
    const auto restartPlaying = [this] {
        restart(true);
        report(0);
    };
    for (;;) {
        if (const std::optional<bool> goesOn =
                answerQuitOrPlay(message, m_callback, restartPlaying))
            return *goesOn;
        // 0x41F: paused (wParam 1) the area stays dark until the next message, which resumes,
        // hides or ends it; hidden, it steps on unseen.
        const bool paused = message.wParam == 1;
        restart(paused);
        if (!paused) {
            report(0);
            return true;
        }
        message = waitForPlayerMessage(queue);
    }
}

void PlayerRun::restart(bool drawing)
{
    m_player->restart(drawing);
    // The area goes dark on the screen whether or not the player draws from now on.
    blitArea(m_player->display(), m_screen);
}

void PlayerRun::report(int finished) const
{
    if (m_callback)
        m_callback(m_id, finished);
}

void PlayerRun::releaseOwnedBlock()
{
    if (!m_options.ownsBlock)
        return;
    m_frames->playerStop = 1;
    m_frames = nullptr;
    if (m_capture) {
        m_capture->requestStop();
        if (!m_capture->join(kCaptureStopWait_ms)) {
            // The job may still write into the block: it is left to the job rather than freed.
            qWarning() << "the movie's capture job did not stop; its frame block is kept";
            return;
        }
    }
    if (m_options.releaseBlock && m_ownedBlock)
        m_options.releaseBlock(m_ownedBlock);
    if (m_pin)
        m_pin->release();
}

ScreenPlanes targetPlanes(const FrameTarget& target, const FrameDataResult& frames)
{
    return screenPlanes({target.redPlane, target.greenPlane, target.bluePlane}, frames.screenWidth,
                        target.planeBytes, target.planesLock);
}

} // namespace

int startAreaEffectPlayer(const FrameTarget* target, FrameDataResult* frames,
                          const AreaPlayerOptions& options, WorkerThread** outThread)
{
    if (outThread)
        *outThread = nullptr;
    if (!target || !frames || !outThread)
        return 0;
    const int id = newPlayerId();
    auto run = std::make_shared<PlayerRun>(id, options, frames, targetPlanes(*target, *frames));
    std::span<const std::uint8_t> bytes;
    if (frames->data && frames->length > 0) {
        bytes = {frames->data, std::size_t(frames->length)};
        if (!options.ownsBlock) {
            run->copy().assign(bytes.begin(), bytes.end());
            bytes = run->copy();
        }
    }
    const AreaBlockResult parsed = readAreaDataBlock(bytes, frames->colorType);
    // The block and its capture job stay the caller's, as when nothing at all was handed over.
    if (!parsed.block)
        return 0;
    run->setPlayer(*parsed.block);
    auto thread = std::make_unique<WorkerThread>([run](ThreadQueue& queue) {
        run->run(queue);
        run->releaseOwnedBlock();
    });
    thread->start();
    *outThread = thread.release();
    return id;
}
