#include "player/preview/screen_schedule.h"

#include "platform/local_time.h"

namespace {

constexpr int kFixedLengthPlay = 1;
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kMillisecondsPerSecond = 1000;
// 1970-01-01 was a Thursday; Sunday is day 0 of the week.
constexpr qint64 kFirstWeekday = 4;
constexpr qint64 kDaysPerWeek = 7;

qint64 floorDivide(qint64 value, qint64 divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// The date window takes in the whole of its end day.
bool inDateWindow(const ProgramSchedule& schedule, qint64 seconds)
{
    return !schedule.dateWindow ||
           (schedule.dateStart <= seconds && seconds < schedule.dateEnd + kSecondsPerDay);
}

bool onPlayingWeekday(const ProgramSchedule& schedule, qint64 seconds)
{
    const qint64 days = floorDivide(seconds, kSecondsPerDay);
    const qint64 weekday = ((days + kFirstWeekday) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
    return schedule.weekdays[std::size_t(weekday)];
}

// The end of the time window is excluded: a window ending at 3600 s stops at 01:00:00.000.
bool inTimeWindow(const ProgramSchedule& schedule, const LocalDateTime& now)
{
    const qint64 msOfDay =
        ((qint64(now.hour) * 60 + now.minute) * 60 + now.second) * kMillisecondsPerSecond +
        now.millisecond;
    return !schedule.timeWindow ||
           (qint64(schedule.timeStart) * kMillisecondsPerSecond <= msOfDay &&
            msOfDay < qint64(schedule.timeEnd) * kMillisecondsPerSecond);
}

bool mayPlayNow(const ProgramSchedule& schedule, const LocalDateTime& now)
{
    const qint64 seconds =
        LocalTimeToTimeT(now.year, now.month, now.day, now.hour, now.minute, now.second);
    return inDateWindow(schedule, seconds) && onPlayingWeekday(schedule, seconds) &&
           inTimeWindow(schedule, now);
}

} // namespace

ScreenSchedule::ScreenSchedule(std::vector<ScheduledProgram*> programs, int screenPrograms,
                               const PreviewClock& clock)
    : m_programs(std::move(programs))
    , m_clock(clock)
    , m_suspendPlayers(screenPrograms >= kSuspendPlayersFromPrograms)
{}

void ScreenSchedule::begin()
{
    m_current = 0;
    m_steps = 0;
    m_start_ms = m_clock.monotonic_ms();
}

void ScreenSchedule::step()
{
    if (m_programs.empty())
        return;
    m_current %= int(m_programs.size());
    ScheduledProgram& program = *m_programs[std::size_t(m_current)];
    const ProgramSchedule& schedule = program.schedule();
    if (!mayPlayNow(schedule, m_clock.localNow())) {
        next();
        return;
    }
    const qint64 now_ms = m_clock.monotonic_ms();
    const bool turnOver =
        schedule.playType == kFixedLengthPlay
            ? now_ms - m_start_ms >= schedule.lengthSeconds * kMillisecondsPerSecond
            : m_steps != 0 && program.isPlayFinished(m_start_ms, now_ms);
    if (turnOver) {
        next();
        m_start_ms = now_ms;
    } else if (m_steps != 0) {
        ++m_steps;
    } else {
        program.resume(m_suspendPlayers);
        m_start_ms = now_ms;
        ++m_steps;
    }
}

void ScreenSchedule::next()
{
    m_steps = 0;
    m_programs[std::size_t(m_current)]->pause(m_suspendPlayers);
    ++m_current;
}
