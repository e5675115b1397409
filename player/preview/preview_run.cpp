#include "player/preview/preview_run.h"

#include "player/preview/program_preview_thread.h"
#include "player/preview/screen_preview_thread.h"

#include <optional>
#include <type_traits>

namespace {

constexpr double kMinRefreshRate = 40;
constexpr double kMaxRefreshRate = 100;
constexpr int kDefaultPeriod_ms = 20;
constexpr double kMsPerSecond = 1000;

// The one preview thread of the run, program or whole screen, ended once.
template<class Thread> class ThreadRun : public PreviewRun
{
public:
    ThreadRun(std::unique_ptr<Thread> thread, int endWait_ms)
        : m_thread(std::move(thread))
        , m_endWait_ms(endWait_ms)
    {}
    ~ThreadRun() override { stop(); }

    bool stop() override
    {
        if (!m_stopped) {
            m_thread->requestEnd();
            m_stopped = m_thread->finish(m_endWait_ms);
        }
        return *m_stopped;
    }

    bool suspendsPausedPlayers() const override
    {
        if constexpr (std::is_same_v<Thread, ScreenPreviewThread>)
            return m_thread->suspendsPausedPlayers();
        else
            return false;
    }

private:
    std::unique_ptr<Thread> m_thread;
    int m_endWait_ms = 0;
    std::optional<bool> m_stopped;
};

} // namespace

int PreviewPeriod_ms(double refreshRate)
{
    return refreshRate >= kMinRefreshRate && refreshRate <= kMaxRefreshRate
               ? int(kMsPerSecond / refreshRate)
               : kDefaultPeriod_ms;
}

std::unique_ptr<PreviewRun> PreviewRun::startProgram(std::shared_ptr<PreviewFrame> frame,
                                                     int period_ms)
{
    auto thread = std::make_unique<ProgramPreviewThread>(std::move(frame), period_ms);
    thread->start();
    return std::make_unique<ThreadRun<ProgramPreviewThread>>(std::move(thread), kProgramEndWait_ms);
}

std::unique_ptr<PreviewRun>
PreviewRun::startScreen(std::vector<std::shared_ptr<PreviewFrame>> frames, int screenPrograms,
                        int period_ms)
{
    auto thread =
        std::make_unique<ScreenPreviewThread>(std::move(frames), screenPrograms, period_ms);
    thread->start();
    return std::make_unique<ThreadRun<ScreenPreviewThread>>(std::move(thread), kScreenEndWait_ms);
}
