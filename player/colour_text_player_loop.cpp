#include "player/colour_text_player_loop.h"

#include "player/colour_text_player_frames.h"
#include "player/play_message.h"

#include <algorithm>
#include <utility>

namespace {

// wParam of 0x41F from which a message during play suspends the player rather than stopping it.
constexpr WPARAM kSuspendDuringPlay = 5;
// wParam of 0x41F that suspends the player during the pause after a pass.
constexpr WPARAM kSuspendDuringPause = 1;
constexpr int kNoLimit = -1;

} // namespace

ColourTextPlayLoop::ColourTextPlayLoop(const ColourTextFrames& frames, int playerId, Hooks hooks)
    : m_frames(frames)
    , m_id(playerId)
    , m_hooks(std::move(hooks))
{}

void ColourTextPlayLoop::run()
{
    const ThreadMessage first = waitForPlay();
    if (first.id == kThreadMessagePlay)
        play(reinterpret_cast<ItemFinishedCallback>(first.lParam));
}

void ColourTextPlayLoop::play(ItemFinishedCallback callback)
{
    m_callback = callback;
    restart(true);
    const int count = m_frames.frameCount();
    // A block that says 0 ms a frame would otherwise keep the thread spinning.
    const int interval_ms = std::max(m_frames.timing().interval_ms, 1);
    std::optional<ThreadMessage> pending;
    while (count > 0) {
        if (m_index >= count) {
            ++m_passes;
            m_index %= count;
            if (pauseAfterPass(pending) == PauseEnd::Quit)
                return;
        }
        if (pending) {
            const ThreadMessage message = *std::exchange(pending, std::nullopt);
            if (!handle(message, pending))
                return;
            // A suspension ended by 0x41E: that message restarts the player in the next round.
            if (pending)
                continue;
        }
        if (m_playing) {
            m_hooks.copyFrame(m_index);
            ++m_index;
        }
        pending = m_hooks.wait(interval_ms);
    }
}

// A message that came during the frame's interval belongs to the pause, as it is read there
// first. Without a pause the message waits for the next round.
ColourTextPlayLoop::PauseEnd
ColourTextPlayLoop::pauseAfterPass(std::optional<ThreadMessage>& pending)
{
    const ColourTextTiming& timing = m_frames.timing();
    std::optional<ThreadMessage> message;
    if (timing.pause_s > 0)
        message =
            pending ? std::exchange(pending, std::nullopt) : m_hooks.wait(timing.pause_s * 1000);
    if (!message) {
        if (!timing.playCountOn || m_passes >= timing.playCount)
            report(1);
        return PauseEnd::Elapsed;
    }
    if (message->id == kThreadMessageQuit)
        return PauseEnd::Quit;
    if (message->id == kThreadMessagePlay) {
        handle(*message, pending);
        return PauseEnd::Interrupted;
    }
    // 0x41F. A pass cut short by a restart or pause is no finished pass: it is not reported.
    if (message->wParam == kSuspendDuringPause) {
        const ThreadMessage resume = waitForPlay();
        if (resume.id == kThreadMessageQuit)
            return PauseEnd::Quit;
        pending = resume;
        restart(true);
        return PauseEnd::Interrupted;
    }
    restart(false);
    report(0);
    return PauseEnd::Interrupted;
}

bool ColourTextPlayLoop::handle(const ThreadMessage& message, std::optional<ThreadMessage>& pending)
{
    const auto restartPlaying = [this] {
        restart(true);
        report(0);
    };
    if (const std::optional<bool> goesOn = answerQuitOrPlay(message, m_callback, restartPlaying))
        return *goesOn;
    if (message.id != kThreadMessagePause)
        return true;
    report(0);
    const bool suspend = message.wParam >= kSuspendDuringPlay;
    if (suspend) {
        const ThreadMessage resume = waitForPlay();
        if (resume.id == kThreadMessageQuit)
            return false;
        pending = resume;
    }
    restart(suspend);
    return true;
}

ThreadMessage ColourTextPlayLoop::waitForPlay()
{
    for (;;) {
        const std::optional<ThreadMessage> message = m_hooks.wait(kNoLimit);
        if (message && (message->id == kThreadMessagePlay || message->id == kThreadMessageQuit))
            return *message;
    }
}

void ColourTextPlayLoop::restart(bool playing)
{
    m_index = 0;
    m_passes = 0;
    m_playing = playing;
}

void ColourTextPlayLoop::report(int finished) const
{
    if (m_callback)
        m_callback(m_id, finished);
}
