#include "plugins/count/count_send.h"

#include "platform/local_time.h"
#include "plugins/clock_common/clock_send_bytes.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/item_plugin_traits.h"

namespace count {

namespace {

// What the controller reads where.
constexpr int kUnitFlagsAt = 0;
constexpr int kFormatAt = 1;
constexpr int kDigitColourAt = 2;
constexpr int kWordColourAt = 3;
constexpr int kTargetAt = 4;
constexpr int kFontXAt = 8;
constexpr int kFontYAt = 10;
constexpr int kLanguageAt = 12;
constexpr int kModeAt = 13;
constexpr int kCarryAt = 14;
constexpr int kDigitWidthAt = 15;
constexpr int kCellHeightAt = 17;
constexpr int kWordWidthsAt = 19;
constexpr int kGlyphOffsetAt = 27;
// The header's second byte: the layout of the count's send data.
constexpr char kCountFormat = 3;

char colourByte(int index, const RegionDisplayInfo& display)
{
    return char(item_frame::mapColorIndex(index, display, item_frame::kTimingTraits.colorMapScope));
}

QByteArray glyph(const QFont& font, const QString& text, int width, int height)
{
    return clock_common::DrawGlyphCell(font, text, clock_common::roundUpTo8(width), height,
                                       clock_common::GlyphAlignment::Left);
}

} // namespace

QByteArray BuildCountHeader(const TimingItemParams& item, const RegionDisplayInfo& display,
                            const CountCells& cells, quint32 glyphOffset)
{
    using clock_common::putBigEndian;
    QByteArray header(kCountHeaderSize, '\0');
    header[kUnitFlagsAt] = char(item.Show_Mode_Tinming);
    header[kFormatAt] = kCountFormat;
    header[kDigitColourAt] = colourByte(item.FontClr_timing, display);
    header[kWordColourAt] = colourByte(item.UnitClr_timing, display);
    // The controller keeps local time: it counts against the target's wall-clock reading.
    const qint64 target =
        LocalTimeToSeconds(item.nYear, item.nMonth, item.nDay, item.nHour, item.nMin, item.nSec);
    putBigEndian(header, kTargetAt, quint32(target), 4);
    putBigEndian(header, kFontXAt, item.FontX_timing, 2);
    putBigEndian(header, kFontYAt, item.FontY_timing, 2);
    header[kLanguageAt] = char(item.Language_Tinming);
    header[kModeAt] = char(item.TimingMode_timing);
    header[kCarryAt] = char(item.Cumulative_timing);
    putBigEndian(header, kDigitWidthAt, quint32(cells.digitWidth), 2);
    putBigEndian(header, kCellHeightAt, quint32(cells.height), 2);
    for (std::size_t i = 0; i < cells.wordWidths.size(); ++i)
        putBigEndian(header, kWordWidthsAt + 2 * int(i), quint32(cells.wordWidths[i]), 2);
    putBigEndian(header, kGlyphOffsetAt, glyphOffset, 4);
    return header;
}

QByteArray DrawCountGlyphs(const QFont& font, const CountCells& cells, const UnitWords& words)
{
    QByteArray glyphs;
    for (char digit = '0'; digit <= '9'; ++digit)
        glyphs += glyph(font, QString(QLatin1Char(digit)), cells.digitWidth, cells.height);
    const std::array<QString, 4> ordered = WordsInOrder(words);
    for (std::size_t i = 0; i < ordered.size(); ++i)
        glyphs += glyph(font, ordered[i], cells.wordWidths[i], cells.height);
    return glyphs;
}

} // namespace count
