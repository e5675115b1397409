// The analog clock of a 128 x 128 area (style 6: Roman numerals, ticks and rim; date and week
// shown), through the built plug-in's table as the program calls it:
// - entry 12, the preview at dot size 3 on a full-colour screen, as the editor's canvas asks for
//   it after every change; the goal is under 2 ms;
// - entry 4, the send data (face planes and the glyph cells of the date and week), as a send
//   asks for it once per area; the goal is under 20 ms;
// - for reference, the digital clock's entry 12 on the same area with date, week and time.
// Every time is wall-clock: the canvas and a send wait for each.
// Run it offscreen: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_analog_clock

#include "bench/clock_bench_support.h"
#include "plugin-api/item/item_params_clock.h"

namespace {

constexpr int kAnalogClockType = 4;
constexpr int kDigitalClockType = 3;
constexpr int kSide = 128;
const QString kFace = QStringLiteral("LX_Font");

DialItemParams analogClock()
{
    DialItemParams p;
    p.rect = {8, 8, kSide, kSide};
    p.DIALMODE_Dial = 6;
    p.HourRadisu_Dial = 2;
    p.MinuteRadius_Dial = 1;
    p.HourWidth_Dial = 3;
    p.MinuteWidth_Dial = 2;
    p.HourWidthClr_Dial = 0;
    p.MinuteWidthClr_Dial = 1;
    p.SecondClr_Dial = 3;
    p.DialClr_Dial = 6;
    p.DialClrEx_Dial = 2;
    p.FontType_Dial = p.YearFontType_Dial = p.WeekFontType_Dial = kFace;
    p.FontSize_Dial = 12;
    p.YearFontSize_Dial = p.WeekFontSize_Dial = 9;
    p.nUearType_Dial = 3;
    p.nYearType_Dial = 0;
    p.nWeekType_Dial = 2;
    p.nYearPosY_Dial = 20;
    return p;
}

TimerItemParams digitalClock()
{
    TimerItemParams p;
    p.rect = {8, 8, kSide, kSide};
    p.ShowMode = 1;
    p.ShowDate = p.ShowWeek = p.ShowTime = 1;
    p.WeekStyle = 2;
    p.strFontType = kFace;
    p.FontSize = 9;
    return p;
}

void BM_DialPreview(benchmark::State& state)
{
    DialItemParams params = analogClock();
    clockbench::previewLoop(state, kAnalogClockType, params,
                            clockbench::fullColourScreen(256, 256));
}
BENCHMARK(BM_DialPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DialSendData(benchmark::State& state)
{
    DialItemParams params = analogClock();
    clockbench::sendLoop(state, kAnalogClockType, params, clockbench::fullColourScreen(256, 256));
}
BENCHMARK(BM_DialSendData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DigitalClockPreview(benchmark::State& state)
{
    TimerItemParams params = digitalClock();
    clockbench::previewLoop(state, kDigitalClockType, params,
                            clockbench::fullColourScreen(256, 256));
}
BENCHMARK(BM_DigitalClockPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return clockbench::runOffscreenBenchmarks(argc, argv);
}
