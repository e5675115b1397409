// The analog clock of a 128 x 128 area (style 6: Roman numerals, ticks and rim; date and week
// shown), through the built plug-in's table as the program calls it:
// - entry 12, the preview at dot size 3 on a full-colour screen, as the editor's canvas asks for
//   it after every change; the goal is under 2 ms;
// - entry 4, the send data (face planes and the glyph cells of the date and week), as a send
//   asks for it once per area; the goal is under 20 ms;
// - for reference, the digital clock's entry 12 on the same area with date, week and time.
// Run it offscreen: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_dial

#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item_data_records.h"
#include "plugin-api/item_params_clock.h"
#include "plugin-api/item_plugin.h"
#include "plugin-api/region_records.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAnalogClockType = 4;
constexpr int kDigitalClockType = 3;
constexpr int kSide = 128;
const QString kFace = QStringLiteral("LX_Font");

PluginRegistry& plugins()
{
    static PluginRegistry registry{QStringLiteral(BENCH_PLUGIN_DIR)};
    return registry;
}

RegionContext fullColourArea()
{
    RegionContext context;
    context.display.nScreenWidth = 256;
    context.display.nScreenHeight = 256;
    context.display.nZoom = 3;
    context.display.nColorType = 2;
    context.display.nTextScan = 128;
    return context;
}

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

ItemPluginFunctions* tableOf(benchmark::State& state, int type)
{
    ItemPluginFunctions* table = plugins().GetPluginFunctions(type);
    if (table == nullptr)
        state.SkipWithError("the plug-in is not built or does not load");
    return table;
}

template<class Params> void previewLoop(benchmark::State& state, int type, Params params)
{
    ItemPluginFunctions* table = tableOf(state, type);
    if (table == nullptr)
        return;
    RegionContext context = fullColourArea();
    int length = 0;
    for (auto _ : state) {
        const std::uint8_t* pixels =
            table->RenderPreview(0, &length, &params, &context.display, &context);
        benchmark::DoNotOptimize(pixels);
    }
    if (length == 0)
        state.SkipWithError("no preview");
}

void BM_DialPreview(benchmark::State& state)
{
    previewLoop(state, kAnalogClockType, analogClock());
}
BENCHMARK(BM_DialPreview)->Unit(benchmark::kMillisecond);

void BM_DialSendData(benchmark::State& state)
{
    ItemPluginFunctions* table = tableOf(state, kAnalogClockType);
    if (table == nullptr)
        return;
    DialItemParams params = analogClock();
    RegionContext context = fullColourArea();
    std::int32_t bytes = 0;
    for (auto _ : state) {
        const ItemSendData* sent = table->BuildSendData(&params, &context.display, &context, 0);
        bytes = sent != nullptr ? sent->length : 0;
        benchmark::DoNotOptimize(sent);
    }
    state.counters["bytes"] = bytes;
}
BENCHMARK(BM_DialSendData)->Unit(benchmark::kMillisecond);

void BM_DigitalClockPreview(benchmark::State& state)
{
    previewLoop(state, kDigitalClockType, digitalClock());
}
BENCHMARK(BM_DigitalClockPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
