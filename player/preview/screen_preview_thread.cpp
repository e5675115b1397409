#include "player/preview/screen_preview_thread.h"

#include "platform/threads/worker_thread.h"
#include "player/preview/program_preview_thread.h"
#include "player/preview/screen_schedule.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <chrono>

struct ScreenPreviewThread::State
{
    State(std::vector<std::shared_ptr<PreviewFrame>> frames, int screenPrograms, int period_ms,
          std::shared_ptr<const PreviewClock> clock);

    static std::vector<ScheduledProgram*>
    scheduled(const std::vector<std::unique_ptr<ProgramPreviewThread>>& programs);
    void run(ThreadQueue& queue);
    bool endPrograms();

    const int period_ms;
    const std::shared_ptr<const PreviewClock> clock;
    std::vector<std::unique_ptr<ProgramPreviewThread>> programs;
    ScreenSchedule schedule;
    std::atomic<bool> allEnded{true};
};

ScreenPreviewThread::State::State(std::vector<std::shared_ptr<PreviewFrame>> frames,
                                  int screenPrograms, int period_ms,
                                  std::shared_ptr<const PreviewClock> clock)
    : period_ms(std::max(period_ms, 1))
    , clock(std::move(clock))
    , programs([&] {
        std::vector<std::unique_ptr<ProgramPreviewThread>> programs;
        for (auto& frame : frames)
            programs.push_back(
                std::make_unique<ProgramPreviewThread>(std::move(frame), period_ms, this->clock));
        return programs;
    }())
    , schedule(scheduled(programs), screenPrograms, *this->clock)
{}

std::vector<ScheduledProgram*> ScreenPreviewThread::State::scheduled(
    const std::vector<std::unique_ptr<ProgramPreviewThread>>& programs)
{
    std::vector<ScheduledProgram*> scheduled;
    for (const auto& program : programs)
        scheduled.push_back(program.get());
    return scheduled;
}

void ScreenPreviewThread::State::run(ThreadQueue& queue)
{
    if (!programs.empty() && queue.sleepFor(kScreenStartDelay_ms)) {
        schedule.begin();
        while (queue.sleepFor(period_ms)) {
            schedule.step();
            // Nothing but the end is sent to this thread; anything else is dropped.
            if (std::optional<ThreadMessage> message = queue.peekMessage();
                message && message->id == kThreadMessageQuit)
                break;
        }
    }
    allEnded = endPrograms();
}

// All are asked first and waited for together, so that the wait is one bound for all.
bool ScreenPreviewThread::State::endPrograms()
{
    for (const auto& program : programs)
        program->requestEnd();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgramEndWait_ms);
    bool all = true;
    for (const auto& program : programs) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        all = program->finish(int(std::max<qint64>(left.count(), 0))) && all;
    }
    return all;
}

ScreenPreviewThread::ScreenPreviewThread(std::vector<std::shared_ptr<PreviewFrame>> frames,
                                         int screenPrograms, int period_ms,
                                         std::shared_ptr<const PreviewClock> clock)
    : m_state(
          std::make_shared<State>(std::move(frames), screenPrograms, period_ms, std::move(clock)))
{}

ScreenPreviewThread::~ScreenPreviewThread()
{
    requestEnd();
    finish(kScreenEndWait_ms);
}

void ScreenPreviewThread::start()
{
    if (m_thread)
        return;
    for (const auto& program : m_state->programs)
        program->start(true, suspendsPausedPlayers());
    m_thread = std::make_unique<WorkerThread>(
        [state = m_state](ThreadQueue& queue) { state->run(queue); });
    m_thread->start();
}

bool ScreenPreviewThread::suspendsPausedPlayers() const
{
    return m_state->schedule.suspendsPlayers();
}

void ScreenPreviewThread::requestEnd()
{
    if (!m_thread)
        return;
    m_thread->postThreadMessage(kThreadMessageQuit);
    m_thread->requestStop();
}

bool ScreenPreviewThread::finish(int timeout_ms)
{
    if (m_finished)
        return *m_finished;
    if (!m_thread) {
        m_finished = m_state->endPrograms();
    } else if (m_thread->join(timeout_ms)) {
        m_finished = m_state->allEnded.load();
    } else {
        qWarning() << "The whole-screen preview did not end in time; it is left to end";
        m_thread->handOverToKeeper();
        m_finished = false;
    }
    return *m_finished;
}
