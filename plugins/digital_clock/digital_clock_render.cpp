#include "plugins/digital_clock/digital_clock_render.h"

#include "plugins/clock_common/clock_send_bytes.h"
#include "plugins/digital_clock/digital_clock_glyphs.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace digital_clock {

using clock_common::ClockFields;
using clock_common::FormatClockPattern;
using clock_common::kTextNotShown;
using clock_common::MeasureClockText;
using clock_common::putBigEndian;
using clock_common::sendColorByte;
using clock_common::SplitIntoGlyphs;
using clock_common::TextSize;
using clock_common::WallClockReading;

namespace {

constexpr int kTwoLineMode = 2;
constexpr int kMultiLineMode = 1;

QByteArray drawBlock(const QFont& font, const QStringList& items, int width, int height)
{
    QByteArray block;
    for (const QString& item : items)
        block += DrawTimerCell(font, item, width, height);
    return block;
}

void writeChoices(QByteArray& data, const TimerItemParams& p, const RegionDisplayInfo& display)
{
    data[0] = char(p.ShowMode);
    data[1] = 3;
    data[2] = char(p.LineSpace);
    data[3] = p.ShowDate ? char(p.DateStyle) : kTextNotShown;
    data[4] = p.ShowWeek ? char(p.WeekStyle) : kTextNotShown;
    data[5] = p.ShowTime ? char(p.TimeStyle) : kTextNotShown;
    data[6] = p.ShowDate ? sendColorByte(p.DateFontClr, display) : 0;
    data[7] = p.ShowWeek ? sendColorByte(p.WeekFontClr, display) : 0;
    data[8] = p.ShowTime ? sendColorByte(p.TimeFontClr, display) : 0;
    data[9] = char(p.Local);
    data[10] = char(p.DiffHour);
    data[11] = char(p.DiffMin);
}

struct Cell
{
    int x = 0;
    int width = 0;
    QString text;
};
// The date, the week day or the time in the preview: cells side by side from x 0, all as high as
// the glyph cells.
struct Segment
{
    std::vector<Cell> cells;
    int width = 0;
    QColor color;
};

void addCell(Segment& segment, int width, const QString& text)
{
    segment.cells.push_back({segment.width, width, text});
    segment.width += width;
}

bool isUnit(QChar c)
{
    return kUnitGlyphs.contains(c);
}

void addCharacters(Segment& segment, const QString& text, const CellSizes& cells, bool withUnits)
{
    for (QChar c : text)
        addCell(segment, withUnits && isUnit(c) ? cells.unit : cells.digit, QString(c));
}

Segment dateSegment(const TimerItemParams& p, const ClockFields& f, const CellSizes& cells)
{
    Segment segment;
    const QString dayAndYear = FormatClockPattern(u"%d,%Y", f);
    switch (p.DateStyle) {
    case 3:
        addCell(segment, cells.month, FormatClockPattern(u"%b ", f));
        addCharacters(segment, dayAndYear, cells, false);
        break;
    case 4:
        // The day's two digits, then the month name, then the rest.
        addCharacters(segment, dayAndYear.left(2), cells, false);
        addCell(segment, cells.month, FormatClockPattern(u" %B", f));
        addCharacters(segment, dayAndYear.mid(2), cells, false);
        break;
    default:
        addCharacters(segment, FormatDate(p.DateStyle, f), cells,
                      p.DateStyle == 5 || p.DateStyle == 6);
    }
    return segment;
}

Segment timeSegment(const TimerItemParams& p, const ClockFields& f, const CellSizes& cells,
                    const QFont& font, bool colonHidden)
{
    Segment segment;
    const QString hoursAndMinutes = FormatClockPattern(u"%I:%M", f);
    if (p.TimeStyle == 6 || p.TimeStyle == 7) {
        const QString amPm = FormatClockPattern(p.TimeStyle == 6 ? u" %p" : u"%p ", f);
        const int amPmWidth = int(MeasureClockText(font, amPm).width);
        if (p.TimeStyle == 7)
            addCell(segment, amPmWidth, amPm);
        addCharacters(segment, hoursAndMinutes, cells, false);
        if (p.TimeStyle == 6)
            addCell(segment, amPmWidth, amPm);
        return segment;
    }
    addCharacters(segment, FormatTime(p.TimeStyle, f), cells, true);
    if (p.TimeStyle == 1 && colonHidden) {
        for (Cell& cell : segment.cells) {
            if (cell.text == u":")
                cell.text.clear();
        }
    }
    return segment;
}

void drawSegment(QPainter& painter, const QFont& font, const Segment& segment, int x, int y,
                 int height)
{
    painter.setPen(segment.color);
    for (const Cell& cell : segment.cells) {
        const QRect rect(x + cell.x, y, cell.width, height);
        painter.setClipRect(rect);
        item_frame::drawClockText(painter, rect, font, cell.text);
    }
    painter.setClipping(false);
}

int centred(int total, int size)
{
    return std::max(0, (total - size) / 2);
}

} // namespace

int ClockBorderWidth(const TimerItemParams& params)
{
    return params.border.BorderType != 0 ? params.border.WidthMagic : 0;
}

QByteArray BuildTimerSendData(const TimerItemParams& params, const RegionDisplayInfo& display,
                              const WallClockReading& now)
{
    QByteArray data(kSendHeaderSize, '\0');
    writeChoices(data, params, display);

    const QFont font = ClockFont(params);
    const BlockSizes blocks = MeasureBlocks(font, params);
    const CellSizes cells = CellSizesOf(blocks);
    const HeaderWidths widths = HeaderWidthsOf(blocks, params.nItalic_Timer == 1);
    putBigEndian(data, 12, quint16(cells.height), 2);
    putBigEndian(data, 14, quint16(widths.digit), 2);
    putBigEndian(data, 16, quint16(widths.unit), 2);
    putBigEndian(data, 22, quint16(widths.month), 2);
    putBigEndian(data, 28, quint16(widths.week), 2);

    const TextSize date = MeasureClockText(font, FormatClockText(u"date", params, now));
    const TextSize week = MeasureClockText(font, FormatClockText(u"week", params, now));
    const TextSize time = MeasureClockText(font, FormatClockText(u"time", params, now));
    putBigEndian(data, 30,
                 quint16(LineWidth(date, week, time, params.ShowMode, display.nScreenWidth)), 2);

    data += drawBlock(font, SplitIntoGlyphs(kDigitGlyphs), cells.digit, cells.height);
    data += drawBlock(font, SplitIntoGlyphs(kUnitGlyphs), cells.unit, cells.height);
    putBigEndian(data, 18, quint32(data.size()), 4);
    data +=
        drawBlock(font, clock_common::FillMonthNames(params.DateStyle), cells.month, cells.height);
    putBigEndian(data, 24, quint32(data.size()), 4);
    data += drawBlock(font, WeekGlyphNames(params.WeekStyle), cells.week, cells.height);

    const TextSize pm = MeasureClockText(font, PmGlyphText(params.TimeStyle));
    const int amPmWidth = int(pm.width);
    const int amPmHeight = int(pm.height);
    putBigEndian(data, 32, quint16(amPmWidth), 2);
    putBigEndian(data, 34, quint32(data.size()), 4);
    data += DrawTimerCell(font, AmGlyphText(params.TimeStyle), amPmWidth, amPmHeight);
    putBigEndian(data, 38, quint32(data.size()), 4);
    data += DrawTimerCell(font, PmGlyphText(params.TimeStyle), amPmWidth, amPmHeight);
    return data;
}

FaceFit FitClockFace(const TimerItemParams& params, int smallestSize)
{
    // A Wednesday of September and of December, late in the day: the longest names and digits.
    const WallClockReading widest[] = {{2025, 9, 24, 23, 58, 58}, {2025, 12, 31, 20, 48, 28}};
    const auto litDots = [](const QImage& picture) {
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            lit += int(std::count_if(row, row + picture.width(), [](QRgb dot) {
                return qRed(dot) | qGreen(dot) | qBlue(dot);
            }));
        }
        return lit;
    };
    TimerItemParams sized = params;
    for (int size = params.FontSize; size >= smallestSize; --size) {
        sized.FontSize = std::int8_t(size);
        // Room for two lines of 24 glyphs.
        const int glyph = size + 3;
        TimerItemParams roomy = sized;
        roomy.rect.AreaW = std::max(params.rect.AreaW, 24 * glyph);
        roomy.rect.AreaH = std::max<int>(params.rect.AreaH, 4 * glyph + 2 * params.LineSpace);
        const bool whole = std::all_of(std::begin(widest), std::end(widest), [&](auto now) {
            return litDots(DrawClockPicture(sized, now, false)) ==
                   litDots(DrawClockPicture(roomy, now, false));
        });
        if (whole)
            return {size, true};
    }
    return {std::min<int>(params.FontSize, smallestSize), false};
}

bool ColonHiddenAt(const WallClockReading& now)
{
    return now.second % 2 != 0;
}

QImage DrawClockPicture(const TimerItemParams& params, const WallClockReading& now,
                        bool colonHidden)
{
    const int border = ClockBorderWidth(params);
    const int width = std::max(1, params.rect.AreaW - 2 * border);
    const int height = std::max(1, params.rect.AreaH - 2 * border);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);

    const auto fields = clock_common::LocalClockFields(
        clock_common::ShiftedClockTime(now, params.DiffHour, params.DiffMin));
    if (!fields)
        return picture;
    const QFont font = ClockFont(params);
    const CellSizes cells = CellSizesOf(MeasureBlocks(font, params));

    Segment date;
    const bool showDate =
        params.ShowDate == 1 && params.DateStyle >= 0 && params.DateStyle < kDateStyleCount;
    if (showDate) {
        date = dateSegment(params, *fields, cells);
        date.color = QColor(item_frame::colorOfIndex(params.DateFontClr));
    }
    Segment week;
    const bool showWeek = params.ShowWeek == 1;
    if (showWeek) {
        addCell(week, cells.week, FormatWeek(params.WeekStyle, *fields));
        week.color = QColor(item_frame::colorOfIndex(params.WeekFontClr));
    }
    Segment time;
    const bool showTime =
        params.ShowTime == 1 && params.TimeStyle >= 0 && params.TimeStyle < kTimeStyleCount;
    if (showTime) {
        time = timeSegment(params, *fields, cells, font, colonHidden);
        time.color = QColor(item_frame::colorOfIndex(params.TimeFontClr));
    }

    QPainter painter(&picture);
    const int space = params.LineSpace;
    const int h = cells.height;
    if (params.ShowMode == kTwoLineMode) {
        const int lineTwo = (showDate ? h + space : 0) + (showTime || showWeek ? h + space : 0);
        int y = (space - lineTwo + height) / 2;
        if (showDate) {
            drawSegment(painter, font, date, centred(width, date.width), y, h);
            y += h + space;
        }
        const int secondWidth =
            (showTime ? time.width + space : 0) + (showWeek ? week.width + space : 0);
        int x = std::max(0, (space - secondWidth + width) / 2);
        if (showTime) {
            drawSegment(painter, font, time, x, y, h);
            x += time.width + space;
        }
        if (showWeek)
            drawSegment(painter, font, week, x, y, h);
        return picture;
    }

    std::vector<const Segment*> segments;
    const bool swapped = params.Local == 1;
    if (swapped ? showWeek : showDate)
        segments.push_back(swapped ? &week : &date);
    if (swapped ? showDate : showWeek)
        segments.push_back(swapped ? &date : &week);
    if (showTime)
        segments.push_back(&time);
    if (params.ShowMode == kMultiLineMode) {
        int y = (space - int(segments.size()) * (h + space) + height) / 2;
        for (const Segment* segment : segments) {
            drawSegment(painter, font, *segment, centred(width, segment->width), y, h);
            y += h + space;
        }
        return picture;
    }
    int total = 0;
    for (const Segment* segment : segments)
        total += segment->width + space;
    int x = std::max(0, (space - total + width) / 2);
    for (const Segment* segment : segments) {
        drawSegment(painter, font, *segment, x, (height - h) / 2, h);
        x += segment->width + space;
    }
    return picture;
}

} // namespace digital_clock
