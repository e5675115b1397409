#include "plugins/calendar/calendar_glyphs.h"

#include "calendar/calendar_glyphs.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <algorithm>
#include <span>

namespace calendar {

using clock_common::MeasureBlock;
using clock_common::MeasureClockText;
using clock_common::SplitIntoGlyphs;
using clock_common::TextSize;

namespace {

// The controller's digit cells keep a dot between digits that small fonts do not leave.
constexpr int kSmallFontSize = 12;

double tallestName(const QFont& font, const std::vector<FestivalRecord>& festivals)
{
    double height = 0;
    for (const FestivalRecord& festival : festivals)
        height = std::max(height, MeasureClockText(font, FestivalName(festival)).height);
    return height;
}

} // namespace

std::vector<FestivalRecord> ItemFestivals(const CalendarItemParams& params)
{
    std::vector<FestivalRecord> festivals;
    if (params.holidays == nullptr)
        return festivals;
    const int count = std::clamp(params.holidayCount, 0, kCalendarHolidayCount);
    festivals.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const char*>(params.holidays[i].bytes);
        festivals.push_back(DecodeFestivalRecord(
            std::span<const char, kFestivalRecordSize>(bytes, std::size_t(kFestivalRecordSize))));
    }
    return festivals;
}

int CalendarBorderWidth(const CalendarItemParams& params)
{
    return params.border.BorderType != 0 ? params.border.WidthMagic : 0;
}

QFont CalendarFont(const CalendarItemParams& params)
{
    return item_frame::clockFont(params.fontName, params.nFontSize + 3, params.bBold == 1, false,
                                 params.bUnderline == 1);
}

QString CalendarGlyphSet(const CalendarItemParams& params)
{
    const std::u16string_view set =
        params.nLanguage == 1 ? CalendarGlyphsTraditional : CalendarGlyphs;
    return QString::fromUtf16(set.data(), qsizetype(set.size()));
}

int WholeDots(double size)
{
    return int(size + 0.9);
}

int MeasuredWidth(const QFont& font, const QString& text)
{
    return text.isEmpty() ? 0 : WholeDots(MeasureClockText(font, text).width);
}

CalendarSizes MeasureCalendar(const QFont& font, const CalendarItemParams& params,
                              const std::vector<FestivalRecord>& festivals, SizeUse use)
{
    const TextSize glyphs = MeasureBlock(font, SplitIntoGlyphs(CalendarGlyphSet(params)));
    const TextSize digits = MeasureBlock(font, SplitIntoGlyphs(kDigitGlyphs));
    double height = std::max(glyphs.height, digits.height);
    const bool textCounts = !params.text.isEmpty() && (use == SizeUse::Send || params.useText != 0);
    if (textCounts)
        height = std::max(height, MeasureClockText(font, params.text).height);
    height = std::max(height, tallestName(font, festivals));

    CalendarSizes sizes;
    sizes.glyph = WholeDots(glyphs.width);
    sizes.digit = WholeDots(digits.width);
    if (use == SizeUse::Send && params.nFontSize <= kSmallFontSize)
        ++sizes.digit;
    sizes.height = WholeDots(height);
    return sizes;
}

QByteArray DrawCalendarPlane(const QFont& font, const QString& text, int width, int height)
{
    if (width <= 0)
        return QByteArray();
    return clock_common::DrawGlyphCell(font, text, clock_common::roundUpTo8(width), height,
                                       clock_common::GlyphAlignment::Left);
}

} // namespace calendar
