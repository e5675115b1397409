#include "plugins/analog_clock/analog_clock_send.h"

#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/clock_common/clock_names.h"
#include "plugins/clock_common/clock_send_bytes.h"
#include "plugins/clock_common/clock_text.h"

#include <algorithm>

namespace analog_clock {

using clock_common::kTextNotShown;
using clock_common::putBigEndian;
using clock_common::sendColorByte;

namespace {

constexpr quint32 kNoMonths = 0xFFFFFFFF;
// The controller is told the cells' widths with nearly a whole dot added.
constexpr double kHeaderWidthAddition = 0.9;

int truncatedToInt(double value)
{
    return static_cast<int>(value);
}

int headerWidth(double width)
{
    return truncatedToInt(width + kHeaderWidthAddition);
}

// One set's cells, each drawn `width` x `height` (the width rounded up to whole bytes).
QByteArray drawCells(const QFont& font, const QStringList& items, int width, int height,
                     int weekLanguage)
{
    QByteArray cells;
    const int cellWidth = clock_common::roundUpTo8(width);
    for (const QString& item : items) {
        const auto alignment = IsCentredGlyph(item, weekLanguage)
                                   ? clock_common::GlyphAlignment::Centred
                                   : clock_common::GlyphAlignment::Left;
        cells += clock_common::DrawGlyphCell(font, item, cellWidth, height, alignment);
    }
    return cells;
}

void writeChoices(QByteArray& s, const DialItemParams& p, const RegionDisplayInfo& display)
{
    s[0] = DateShown(p) ? char(p.nYearType_Dial) : kTextNotShown;
    s[1] = WeekShown(p) ? char(p.nWeekType_Dial) : kTextNotShown;
    s[2] = sendColorByte(p.YearClr_Dial, display);
    s[3] = sendColorByte(p.Week_CLR_Dial, display);
    putBigEndian(s, 4, quint16(p.nYearPosX_Dial), 2);
    putBigEndian(s, 6, quint16(p.nYearPosY_Dial), 2);
    putBigEndian(s, 8, quint16(p.nWeekPosX_Dial), 2);
    putBigEndian(s, 10, quint16(p.nWeekPosY_Dial), 2);
}

} // namespace

QStringList DigitGlyphs()
{
    return clock_common::SplitIntoGlyphs(QStringLiteral("0123456789/:,"));
}

QStringList DateUnitGlyphs()
{
    return clock_common::SplitIntoGlyphs(QStringLiteral("年月日"));
}

bool IsCentredGlyph(const QString& item, int weekLanguage)
{
    static const QStringList leftAligned =
        clock_common::SplitIntoGlyphs(QStringLiteral("023456789/:"));
    return weekLanguage != 0 && !leftAligned.contains(item);
}

QByteArray BuildBlockH(const DialItemParams& p, const RegionDisplayInfo& display,
                       quint32 blockSOffset)
{
    QByteArray h(kBlockHSize, '\0');
    putBigEndian(h, 0, quint16(FaceGeometryOf(p).radius), 2);
    h[2] = char(p.HourWidth_Dial);
    h[3] = sendColorByte(p.HourWidthClr_Dial, display);
    h[4] = char(p.MinuteWidth_Dial);
    h[5] = sendColorByte(p.MinuteWidthClr_Dial, display);
    h[6] = char(p.SecodeWidth_Dial);
    h[7] = sendColorByte(p.SecondClr_Dial, display);
    h[8] = char(p.HOURDIFF_Dial);
    h[9] = char(p.MINUTEDIFF_Dial);
    putBigEndian(h, 10, blockSOffset, 4);
    return h;
}

QByteArray BuildBlockS(const DialItemParams& p, const RegionDisplayInfo& display)
{
    QByteArray s(kBlockSHeaderSize, '\0');
    writeChoices(s, p, display);

    // The digit and month sets are sent whether the date is shown or not, the week set for every
    // known language: the controller takes what bytes 0 and 1 ask for.
    const QFont dateFont = DateFont(p);
    const QFont weekFont = WeekFont(p);
    const QStringList digits = DigitGlyphs();
    const QStringList units = DateUnitGlyphs();
    const QStringList months = clock_common::FillMonthNames(p.nYearType_Dial);
    const QStringList weekNames = clock_common::FillWeekNames(p.nWeekType_Dial);
    const clock_common::TextSize digitSize = clock_common::MeasureBlock(dateFont, digits);
    const clock_common::TextSize unitSize = clock_common::MeasureBlock(dateFont, units);
    const clock_common::TextSize monthSize = clock_common::MeasureBlock(dateFont, months);
    const clock_common::TextSize weekSize = clock_common::MeasureBlock(weekFont, weekNames);

    const int dateHeight =
        truncatedToInt(std::max({digitSize.height, unitSize.height, monthSize.height}));
    putBigEndian(s, 12, quint16(dateHeight), 2);
    putBigEndian(s, 14, quint16(headerWidth(digitSize.width)), 2);
    putBigEndian(s, 16, quint16(headerWidth(unitSize.width)), 2);
    putBigEndian(s, 18, quint16(headerWidth(monthSize.width)), 2);
    putBigEndian(s, 20, quint16(headerWidth(weekSize.height)), 2);
    putBigEndian(s, 22, quint16(headerWidth(weekSize.width)), 2);

    const int language = p.nWeekType_Dial;
    putBigEndian(s, 24, quint32(s.size()), 4);
    s += drawCells(dateFont, digits, truncatedToInt(digitSize.width), dateHeight, language);
    putBigEndian(s, 28, quint32(s.size()), 4);
    s += drawCells(dateFont, units, truncatedToInt(unitSize.width), dateHeight, language);
    putBigEndian(s, 32, quint32(s.size()), 4);
    s += drawCells(weekFont, weekNames, truncatedToInt(weekSize.width),
                   truncatedToInt(weekSize.height), language);
    putBigEndian(s, 36, months.isEmpty() ? kNoMonths : quint32(s.size()), 4);
    s += drawCells(dateFont, months, truncatedToInt(monthSize.width), dateHeight, language);
    return s;
}

} // namespace analog_clock
