// The calendar of a 192 x 96 area at font size 24 with every text shown and 50 festivals,
// through the built plug-in's table as the program calls it:
// - entry 4, the send data (82 calendar glyphs, the digits, the fixed text, 50 festival names
//   and the lunar tables), as a send asks for it once per area; the goal is under 50 ms;
// - entry 12, the preview of today's texts at dot size 3 on a full-colour screen, as the
//   editor's canvas asks for it after every change; the goal is under 5 ms;
// - for reference, the digital clock's entry 4 at the same size with date, week and time.
// Every time is wall-clock: a send and the canvas wait for each.
// Run it offscreen: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_calendar

#include "bench/clock_bench_support.h"
#include "calendar/festival.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/item/item_params_clock.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kCalendarType = 10;
constexpr int kDigitalClockType = 3;
constexpr int kFontSize = 24;
const QString kFace = QStringLiteral("LX_Font");

// The built-in festivals, then own ones up to the array's 50.
void fillFestivals(std::array<CalendarHoliday, kCalendarHolidayCount>& holidays)
{
    std::vector<FestivalRecord> festivals = BuiltInFestivals();
    for (int i = int(festivals.size()); i < kCalendarHolidayCount; ++i) {
        FestivalRecord own;
        own.number = i + 1;
        own.type = std::int32_t(FestivalKind::Own);
        SetFestivalName(own, QStringLiteral("自定义节日%1").arg(i + 1));
        own.dayType = i % 2;
        own.month = 1 + i % 12;
        own.day = 1 + i % 28;
        own.colour = i % 8;
        festivals.push_back(own);
    }
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const QByteArray bytes = EncodeFestivalRecord(festivals[i]);
        std::copy(bytes.cbegin(), bytes.cend(), holidays[i].bytes);
    }
}

CalendarItemParams calendar(std::array<CalendarHoliday, kCalendarHolidayCount>& holidays)
{
    fillFestivals(holidays);
    CalendarItemParams p;
    p.rect = {8, 8, 192, 96};
    p.useText = p.useStemsAndBranches = p.useLunarDate = p.useSolarTerm = p.useFestivals = 1;
    p.text = QStringLiteral("欢迎光临");
    p.nStemsAndBranchesColor = 1;
    p.nLunarDateColor = 2;
    p.nSolarTermColor = 3;
    p.nTextColor = 6;
    p.fontName = kFace;
    p.nFontSize = kFontSize;
    p.nShowType = 1;
    p.holidays = holidays.data();
    p.holidayCount = kCalendarHolidayCount;
    return p;
}

RegionContext screen()
{
    return clockbench::fullColourScreen(256, 128);
}

TimerItemParams digitalClock()
{
    TimerItemParams p;
    p.rect = {8, 8, 192, 96};
    p.ShowMode = 1;
    p.ShowDate = p.ShowWeek = p.ShowTime = 1;
    p.WeekStyle = 2;
    p.strFontType = kFace;
    p.FontSize = kFontSize;
    return p;
}

void BM_CalendarSendData(benchmark::State& state)
{
    std::array<CalendarHoliday, kCalendarHolidayCount> holidays{};
    CalendarItemParams params = calendar(holidays);
    clockbench::sendLoop(state, kCalendarType, params, screen());
}
BENCHMARK(BM_CalendarSendData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalendarPreview(benchmark::State& state)
{
    std::array<CalendarHoliday, kCalendarHolidayCount> holidays{};
    CalendarItemParams params = calendar(holidays);
    clockbench::previewLoop(state, kCalendarType, params, screen());
}
BENCHMARK(BM_CalendarPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DigitalClockSendData(benchmark::State& state)
{
    TimerItemParams params = digitalClock();
    clockbench::sendLoop(state, kDigitalClockType, params, screen());
}
BENCHMARK(BM_DigitalClockSendData)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return clockbench::runOffscreenBenchmarks(argc, argv);
}
