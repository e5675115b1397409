#include "platform/local_time.h"
#include "player/preview/all_items_finished_map.h"
#include "player/preview/screen_schedule.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPeriod_ms = 20;

// A clock that moves only when the test moves it; the local time is held as UTC fields, which is
// what a local reading is.
class TestClock : public PreviewClock
{
public:
    explicit TestClock(QDateTime local)
        : m_local(std::move(local))
    {}

    qint64 monotonic_ms() const override { return m_monotonic_ms; }
    LocalDateTime localNow() const override
    {
        const QDate date = m_local.date();
        const QTime time = m_local.time();
        return {date.year(),   date.month(),  date.day(), time.hour(),
                time.minute(), time.second(), time.msec()};
    }
    void advance(qint64 ms)
    {
        m_monotonic_ms += ms;
        m_local = m_local.addMSecs(ms);
    }

private:
    // Far from 0, so that no elapsed time is taken from the clock's origin by mistake.
    qint64 m_monotonic_ms = 987654321;
    QDateTime m_local;
};

QDateTime localTime(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc());
}

// A program that writes what the schedule does with it into a shared log: "resume 2 hide",
// "pause 0 suspend".
class LoggedProgram : public ScheduledProgram
{
public:
    LoggedProgram(int index, std::vector<std::string>& log)
        : m_index(index)
        , m_log(log)
    {}

    ProgramSchedule plan;
    bool finished = false;
    // When set, whether it has played is the preview's rule for these player ids.
    std::optional<std::vector<int>> playerIds;

    const ProgramSchedule& schedule() const override { return plan; }
    void pause(bool suspend) override { write("pause", suspend); }
    void resume(bool suspend) override { write("resume", suspend); }
    bool isPlayFinished(qint64 start_ms, qint64 now_ms) const override
    {
        return playerIds ? ItemsPlayFinished(*playerIds, now_ms - start_ms) : finished;
    }

private:
    void write(const char* what, bool suspend)
    {
        m_log.push_back(std::string(what) + " " + std::to_string(m_index) +
                        (suspend ? " suspend" : " hide"));
    }

    int m_index;
    std::vector<std::string>& m_log;
};

// A screen of `count` programs on a test clock, begun.
class PreviewSchedule : public ::testing::Test
{
protected:
    // `count` programs play; the screen holds `onScreen` programs in all (`count` when not given).
    void makeScreen(int count, QDateTime local = localTime(2024, 3, 6, 12, 0, 0),
                    std::optional<int> onScreen = {})
    {
        m_clock = std::make_unique<TestClock>(std::move(local));
        m_programs.clear();
        std::vector<ScheduledProgram*> scheduled;
        for (int i = 0; i < count; ++i) {
            m_programs.push_back(std::make_unique<LoggedProgram>(i, m_log));
            scheduled.push_back(m_programs.back().get());
        }
        m_schedule =
            std::make_unique<ScreenSchedule>(scheduled, onScreen.value_or(count), *m_clock);
        m_schedule->begin();
        m_log.clear();
    }
    // One period passes, then one step.
    void step()
    {
        m_clock->advance(kPeriod_ms);
        m_schedule->step();
    }
    // Steps until the log grows; the monotonic time of that step.
    qint64 stepUntilLogged(int limit = 100000)
    {
        const std::size_t before = m_log.size();
        for (int i = 0; i < limit && m_log.size() == before; ++i)
            step();
        return m_clock->monotonic_ms();
    }
    LoggedProgram& program(int i) { return *m_programs[std::size_t(i)]; }

    std::vector<std::string> m_log;
    std::unique_ptr<TestClock> m_clock;
    std::vector<std::unique_ptr<LoggedProgram>> m_programs;
    std::unique_ptr<ScreenSchedule> m_schedule;
};

using Log = std::vector<std::string>;

// A program alone on its screen, at a given local time: does its first step show it or pass it
// over?
TEST_F(PreviewSchedule, TheWindowsAndTheWeekdayDecideWhetherAProgramPlays)
{
    const qint64 march1 = LocalTimeToTimeT(2024, 3, 1, 0, 0, 0);
    const qint64 march6 = LocalTimeToTimeT(2024, 3, 6, 0, 0, 0);
    const struct
    {
        const char* what;
        ProgramSchedule plan;
        QDateTime at; // the time of the step, one period after the start
        bool plays;
    } cases[] = {
        {"before the end of the time window",
         {.timeWindow = true, .timeStart = 0, .timeEnd = 3600},
         localTime(2024, 3, 6, 0, 59, 59, 999),
         true},
        {"at its end",
         {.timeWindow = true, .timeStart = 0, .timeEnd = 3600},
         localTime(2024, 3, 6, 1, 0, 0),
         false},
        {"at its start",
         {.timeWindow = true, .timeStart = 3600, .timeEnd = 7200},
         localTime(2024, 3, 6, 1, 0, 0),
         true},
        {"the last second of the date window's end day",
         {.dateWindow = true, .dateStart = march1, .dateEnd = march6},
         localTime(2024, 3, 6, 23, 59, 59, 999),
         true},
        {"the day after",
         {.dateWindow = true, .dateStart = march1, .dateEnd = march6},
         localTime(2024, 3, 7, 0, 0, 0),
         false},
        {"its first day",
         {.dateWindow = true, .dateStart = march1, .dateEnd = march6},
         localTime(2024, 3, 1, 0, 0, 0),
         true},
        {"the day before",
         {.dateWindow = true, .dateStart = march1, .dateEnd = march6},
         localTime(2024, 2, 29, 23, 59, 59, 999),
         false},
        {"a Wednesday off",
         {.weekdays = {true, true, true, false, true, true, true}},
         localTime(2024, 3, 6, 12, 0, 0),
         false},
        {"a Sunday on, the rest off",
         {.weekdays = {true, false, false, false, false, false, false}},
         localTime(2024, 3, 10, 12, 0, 0),
         true},
    };
    for (const auto& c : cases) {
        makeScreen(1, c.at.addMSecs(-kPeriod_ms));
        program(0).plan = c.plan;
        step();
        EXPECT_EQ(m_log, c.plays ? Log{"resume 0 hide"} : Log{"pause 0 hide"}) << c.what;
    }
}

TEST_F(PreviewSchedule, ATimeWindowEndingAtOneOClockStopsTheProgramAtOneOClock)
{
    makeScreen(1, localTime(2024, 3, 6, 0, 59, 59, 999 - 2 * kPeriod_ms));
    program(0).plan = {.timeWindow = true, .timeStart = 0, .timeEnd = 3600};
    step();
    step();
    EXPECT_EQ(m_log, Log{"resume 0 hide"});
    EXPECT_EQ(m_schedule->steps(), 2);
    m_clock->advance(1);
    m_schedule->step();
    EXPECT_EQ(m_log, (Log{"resume 0 hide", "pause 0 hide"}));
    EXPECT_EQ(m_schedule->steps(), 0);
}

TEST_F(PreviewSchedule, AProgramThatMayNotPlayIsPassedOverAtOnceAndNoneLeavesTheScreenDark)
{
    makeScreen(3);
    program(0).plan.weekdays[3] = false; // 2024-03-06 is a Wednesday
    step();
    step();
    EXPECT_EQ(m_log, (Log{"pause 0 hide", "resume 1 hide"}));

    makeScreen(3);
    for (int i = 0; i < 3; ++i)
        program(i).plan.weekdays[3] = false;
    for (int i = 0; i < 7; ++i)
        step();
    EXPECT_EQ(m_log, (Log{"pause 0 hide", "pause 1 hide", "pause 2 hide", "pause 0 hide",
                          "pause 1 hide", "pause 2 hide", "pause 0 hide"}));
}

// The length is counted on the monotonic clock: a program started just before midnight plays its
// whole length past it.
TEST_F(PreviewSchedule, AFixedLengthProgramSwitchesAfterExactlyItsLengthAlsoOverMidnight)
{
    makeScreen(2, localTime(2024, 3, 6, 23, 59, 59));
    program(0).plan = {.playType = 1, .lengthSeconds = 2};
    program(1).plan = {.playType = 1, .lengthSeconds = 2};
    step();
    ASSERT_EQ(m_log, Log{"resume 0 hide"});
    const qint64 started = m_schedule->start_ms();
    EXPECT_EQ(stepUntilLogged() - started, 2000);
    step();
    EXPECT_EQ(m_log, (Log{"resume 0 hide", "pause 0 hide", "resume 1 hide"}));
}

// Areas without a player (clock-like items) count as played once more than 5 s have passed; the
// players of the other areas must have finished too.
TEST_F(PreviewSchedule, AProgramOfAreasWithoutPlayersHasPlayedAfterFiveSeconds)
{
    makeScreen(2);
    program(0).playerIds = std::vector<int>{0, 0};
    step();
    const qint64 started = m_schedule->start_ms();
    EXPECT_EQ(stepUntilLogged() - started, 5000 + kPeriod_ms);
    EXPECT_EQ(m_log, (Log{"resume 0 hide", "pause 0 hide"}));

    // With a player that has not finished, the five seconds are not enough.
    constexpr int kPlayer = 1 << 30;
    const std::vector<int> ids{kPlayer, 0};
    AllItemsFinishedMap::instance().markUnfinished(ids);
    EXPECT_FALSE(ItemsPlayFinished(ids, 6000));
    ReportItemFinished(kPlayer, 1);
    EXPECT_FALSE(ItemsPlayFinished(ids, 5000));
    EXPECT_TRUE(ItemsPlayFinished(ids, 5001));
    AllItemsFinishedMap::instance().remove(ids);
    EXPECT_TRUE(ItemsPlayFinished({}, 0)) << "no area with a plug-in";
}

// Every area counts, the seventeenth and later too.
TEST_F(PreviewSchedule, EveryPlayerOfAProgramMustHaveFinished)
{
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i)
        ids.push_back((1 << 29) + i);
    AllItemsFinishedMap::instance().markUnfinished(ids);
    for (int i = 0; i < 19; ++i)
        ReportItemFinished(ids[std::size_t(i)], 1);
    EXPECT_FALSE(ItemsPlayFinished(ids, 0));
    ReportItemFinished(ids.back(), 1);
    EXPECT_TRUE(ItemsPlayFinished(ids, 0));
    AllItemsFinishedMap::instance().remove(ids);
    ReportItemFinished(ids.back(), 1);
    EXPECT_FALSE(ItemsPlayFinished(ids, 0)) << "a late report enters nothing";
}

TEST_F(PreviewSchedule, TenProgramsSuspendTheirPlayersNineLetThemPlayOnHidden)
{
    // Every program of the screen counts, those that do not play as well.
    const struct
    {
        int playing;
        int onScreen;
        const char* kind;
    } cases[] = {{9, 9, "hide"}, {10, 10, "suspend"}, {3, 10, "suspend"}, {3, 9, "hide"}};
    for (const auto& c : cases) {
        makeScreen(c.playing, localTime(2024, 3, 6, 12, 0, 0), c.onScreen);
        program(0).plan = {.playType = 1, .lengthSeconds = 1};
        step();
        stepUntilLogged();
        step();
        const std::string suffix = std::string(" ") + c.kind;
        EXPECT_EQ(m_log, (Log{"resume 0" + suffix, "pause 0" + suffix, "resume 1" + suffix}))
            << c.playing << " of " << c.onScreen << " programs";
    }
}

TEST_F(PreviewSchedule, AProgramAloneRestartsOnceItHasPlayedWithANewStartTime)
{
    makeScreen(1);
    step();
    const qint64 firstStart = m_schedule->start_ms();
    step();
    EXPECT_EQ(m_schedule->steps(), 2);
    program(0).finished = true;
    step();
    EXPECT_EQ(m_schedule->steps(), 0);
    program(0).finished = false;
    step();
    EXPECT_EQ(m_log, (Log{"resume 0 hide", "pause 0 hide", "resume 0 hide"}));
    EXPECT_EQ(m_schedule->start_ms(), firstStart + 3 * kPeriod_ms);
    EXPECT_EQ(m_schedule->steps(), 1);
}

} // namespace
