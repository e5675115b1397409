// The count of a 128 x 32 area with a background text (days, hours, minutes and seconds with
// their English words), and the temperature of an area of the same size, through the built
// plug-ins' tables as the program calls them:
// - entry 4, the send data (background planes and glyph cells), as a send asks for it once per
//   area; the goal is under 10 ms;
// - entry 12, the preview at dot size 3 on a full-colour screen, as the editor's canvas asks for
//   it after every change; the goal is under 2 ms;
// - for reference, the digital clock's entry 4 on the same area with date, week and time.
// Every time is wall-clock: a send and the canvas wait for each.
// A plug-in that is not built yet is skipped. Run it offscreen:
// QT_QPA_PLATFORM=offscreen build-bench/bin/bench_count

#include "bench/clock_bench_support.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_params_common.h"

#include <QByteArray>

#include <cstring>

namespace {

constexpr int kDigitalClockType = 3;
constexpr int kCountType = 5;
constexpr int kTemperatureType = 6;
const QString kFace = QStringLiteral("LX_Font");
const ItemRect kArea{8, 8, 128, 32};
// The background text as the editor library stores it.
const QByteArray kBackgroundText = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs16 LEFT}";

RegionContext screen()
{
    return clockbench::fullColourScreen(256, 64);
}

// The background text in a buffer of the plug-in's editor library, as a project's loader gives
// it; null without the library.
std::uint8_t* backgroundText(ItemPluginFunctions& table)
{
    auto* text = static_cast<std::uint8_t*>(
        table.AllocBuffer(int(kBackgroundText.size()), kBufferEditorLibrary));
    if (text != nullptr)
        std::memcpy(text, kBackgroundText.constData(), std::size_t(kBackgroundText.size()));
    return text;
}

// A count of the area with all four units and a background text, counting down to a target years
// ahead, so that every unit has digits.
struct Count
{
    explicit Count(ItemPluginFunctions& table)
        : m_table(table)
    {
        params.rect = kArea;
        params.strFont_timing = kFace;
        params.FontSize_timing = 9;
        params.Show_Mode_Tinming = 15;
        params.Language_Tinming = 2;
        params.FontClr_timing = 2;
        params.UnitClr_timing = 1;
        params.Cumulative_timing = 1;
        params.FontX_timing = 2;
        params.BackY_timing = 20;
        params.nYear = 2040;
        params.nMonth = 6;
        params.nDay = 1;
        params.Back_Text_timing = backgroundText(table);
        params.fixedTextLength = params.Back_Text_timing ? std::int32_t(kBackgroundText.size()) : 0;
    }
    ~Count() { m_table.FreeBuffer(params.Back_Text_timing, kBufferEditorLibrary); }
    Count(const Count&) = delete;
    Count& operator=(const Count&) = delete;

    TimingItemParams params;

private:
    ItemPluginFunctions& m_table;
};

struct Temperature
{
    explicit Temperature(ItemPluginFunctions& table)
        : m_table(table)
    {
        params.rect = kArea;
        params.FontType = kFace;
        params.FontSize = 12;
        params.FontClr = 2;
        params.UnitClr = 1;
        params.Back_Text_Temp = backgroundText(table);
        params.fixedTextLength = params.Back_Text_Temp ? std::int32_t(kBackgroundText.size()) : 0;
    }
    ~Temperature() { m_table.FreeBuffer(params.Back_Text_Temp, kBufferEditorLibrary); }
    Temperature(const Temperature&) = delete;
    Temperature& operator=(const Temperature&) = delete;

    TempItemParams params;

private:
    ItemPluginFunctions& m_table;
};

struct DigitalClock
{
    explicit DigitalClock(ItemPluginFunctions&)
    {
        params.rect = kArea;
        params.ShowMode = 1;
        params.ShowDate = params.ShowWeek = params.ShowTime = 1;
        params.WeekStyle = 2;
        params.strFontType = kFace;
        params.FontSize = 9;
    }

    TimerItemParams params;
};

// The item of `type` on the screen, made once with the plug-in's table, through `loop`.
template<class Item, class Loop> void itemLoop(benchmark::State& state, int type, Loop loop)
{
    ItemPluginFunctions* table = clockbench::tableOf(state, type);
    if (table == nullptr)
        return;
    Item item(*table);
    loop(state, type, item.params, screen());
}

void BM_CountSendData(benchmark::State& state)
{
    itemLoop<Count>(state, kCountType, clockbench::sendLoop<TimingItemParams>);
}
BENCHMARK(BM_CountSendData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CountPreview(benchmark::State& state)
{
    itemLoop<Count>(state, kCountType, clockbench::previewLoop<TimingItemParams>);
}
BENCHMARK(BM_CountPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TemperatureSendData(benchmark::State& state)
{
    itemLoop<Temperature>(state, kTemperatureType, clockbench::sendLoop<TempItemParams>);
}
BENCHMARK(BM_TemperatureSendData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TemperaturePreview(benchmark::State& state)
{
    itemLoop<Temperature>(state, kTemperatureType, clockbench::previewLoop<TempItemParams>);
}
BENCHMARK(BM_TemperaturePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DigitalClockSendData(benchmark::State& state)
{
    itemLoop<DigitalClock>(state, kDigitalClockType, clockbench::sendLoop<TimerItemParams>);
}
BENCHMARK(BM_DigitalClockSendData)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return clockbench::runOffscreenBenchmarks(argc, argv);
}
