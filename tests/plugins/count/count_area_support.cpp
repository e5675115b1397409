#include "tests/plugins/count/count_area_support.h"

#include "lxedit/rtf/rtf_writer.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"

namespace counttest {

RegionDisplayInfo countScreen(int colorType, bool rgbOrderFlag)
{
    static LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    clocktest::setUpScreen(display, context, texts, 32, colorType);
    display.bSwapBG = rgbOrderFlag ? 1 : 0;
    return display;
}

TimingItemParams countArea(int x, int y, int width, int height,
                           const clock_common::WallClockReading& target)
{
    TimingItemParams item;
    item.rect = {x, y, width, height};
    item.strFont_timing = QStringLiteral("LX_Font");
    item.FontSize_timing = 9;
    item.Language_Tinming = 2;
    item.Show_Mode_Tinming = 15;
    item.Cumulative_timing = 1;
    item.nYear = target.year;
    item.nMonth = target.month;
    item.nDay = target.day;
    item.nHour = target.hour;
    item.nMin = target.minute;
    item.nSec = target.second;
    return item;
}

BackgroundText::BackgroundText(const QString& text, QRgb colour, int points)
{
    RichDocument document;
    RichRun run;
    run.text = text;
    run.format.fontFamily = QStringLiteral("LX_Font");
    run.format.halfPoints = 2 * points;
    run.format.colour = colour;
    document.paragraphs.front().runs.push_back(run);
    m_rtf = writeRtf(document);
}

void BackgroundText::attachTo(TimingItemParams& item)
{
    item.Back_Text_timing = reinterpret_cast<std::uint8_t*>(m_rtf.data());
    item.fixedTextLength = std::int32_t(m_rtf.size());
}

item_frame::EditorLibraryBinding& editorLibrary()
{
    static item_frame::EditorLibraryBinding library;
    return library;
}

} // namespace counttest
