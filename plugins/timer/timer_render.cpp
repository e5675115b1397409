#include "plugins/timer/timer_render.h"

#include "plugins/clockframe/clock_colors.h"
#include "plugins/clockframe/clock_fonts.h"
#include "plugins/clockframe/clock_plugin_traits.h"
#include "plugins/timer/timer_glyphs.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace timer {

namespace {

constexpr char kNotShown = char(0xFF);
constexpr int kTwoLineMode = 2;
constexpr int kMultiLineMode = 1;

void putBigEndian(QByteArray& data, int at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = char(value >> (8 * (bytes - 1 - i)));
}

QByteArray drawBlock(const QFont& font, const QStringList& items, int width, int height)
{
    QByteArray block;
    for (const QString& item : items)
        block += DrawGlyphCell(font, item, width, height);
    return block;
}

char sendColor(int index, const RegionDisplayInfo& display)
{
    return char(clockframe::mapColorIndex(index, display, clockframe::ColorMapScope::FullColour));
}

void writeChoices(QByteArray& data, const TimerItemParams& p, const RegionDisplayInfo& display)
{
    data[0] = char(p.ShowMode);
    data[1] = 3;
    data[2] = char(p.LineSpace);
    data[3] = p.ShowDate ? char(p.DateStyle) : kNotShown;
    data[4] = p.ShowWeek ? char(p.WeekStyle) : kNotShown;
    data[5] = p.ShowTime ? char(p.TimeStyle) : kNotShown;
    data[6] = p.ShowDate ? sendColor(p.DateFontClr, display) : 0;
    data[7] = p.ShowWeek ? sendColor(p.WeekFontClr, display) : 0;
    data[8] = p.ShowTime ? sendColor(p.TimeFontClr, display) : 0;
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

void drawSegment(QPainter& painter, const QFont& font, const Segment& segment, QPoint at,
                 int height)
{
    painter.setPen(segment.color);
    for (const Cell& cell : segment.cells) {
        const QRect rect(at.x() + cell.x, at.y(), cell.width, height);
        painter.setClipRect(rect);
        clockframe::drawClockText(painter, rect, font, cell.text);
    }
    painter.setClipping(false);
}

int centred(int total, int size)
{
    return std::max(0, (total - size) / 2);
}

// The date, week day and time of an item at one moment, each with whether it is shown.
struct ClockParts
{
    QFont font;
    int cellHeight = 0;
    bool showDate = false;
    bool showWeek = false;
    bool showTime = false;
    Segment date;
    Segment week;
    Segment time;
};

ClockParts clockParts(const TimerItemParams& params, const ClockFields& fields, bool colonHidden)
{
    ClockParts parts;
    parts.font = ClockFont(params);
    const CellSizes cells = CellSizesOf(MeasureBlocks(parts.font, params));
    parts.cellHeight = cells.height;
    parts.showDate =
        params.ShowDate == 1 && params.DateStyle >= 0 && params.DateStyle < kDateStyleCount;
    if (parts.showDate) {
        parts.date = dateSegment(params, fields, cells);
        parts.date.color = QColor(clockframe::colorOfIndex(params.DateFontClr));
    }
    parts.showWeek = params.ShowWeek == 1;
    if (parts.showWeek) {
        addCell(parts.week, cells.week, FormatWeek(params.WeekStyle, fields));
        parts.week.color = QColor(clockframe::colorOfIndex(params.WeekFontClr));
    }
    parts.showTime =
        params.ShowTime == 1 && params.TimeStyle >= 0 && params.TimeStyle < kTimeStyleCount;
    if (parts.showTime) {
        parts.time = timeSegment(params, fields, cells, parts.font, colonHidden);
        parts.time.color = QColor(clockframe::colorOfIndex(params.TimeFontClr));
    }
    return parts;
}

// A shown part and the top left corner of its first cell in the picture.
struct PlacedSegment
{
    const Segment* segment = nullptr;
    QPoint at;
};

// Two lines: the date above, the time and the week day beside each other below.
std::vector<PlacedSegment> placeTwoLines(const TimerItemParams& params, const ClockParts& parts,
                                         QSize area)
{
    std::vector<PlacedSegment> placed;
    const int space = params.LineSpace;
    const int h = parts.cellHeight;
    const int lineTwo =
        (parts.showDate ? h + space : 0) + (parts.showTime || parts.showWeek ? h + space : 0);
    int y = (space - lineTwo + area.height()) / 2;
    if (parts.showDate) {
        placed.push_back({&parts.date, QPoint(centred(area.width(), parts.date.width), y)});
        y += h + space;
    }
    const int secondWidth = (parts.showTime ? parts.time.width + space : 0) +
                            (parts.showWeek ? parts.week.width + space : 0);
    int x = std::max(0, (space - secondWidth + area.width()) / 2);
    if (parts.showTime) {
        placed.push_back({&parts.time, QPoint(x, y)});
        x += parts.time.width + space;
    }
    if (parts.showWeek)
        placed.push_back({&parts.week, QPoint(x, y)});
    return placed;
}

// One line, or one part per line: date and week day (exchanged by Local), then the time.
std::vector<PlacedSegment> placeInOrder(const TimerItemParams& params, const ClockParts& parts,
                                        QSize area)
{
    std::vector<const Segment*> segments;
    const bool swapped = params.Local == 1;
    if (swapped ? parts.showWeek : parts.showDate)
        segments.push_back(swapped ? &parts.week : &parts.date);
    if (swapped ? parts.showDate : parts.showWeek)
        segments.push_back(swapped ? &parts.date : &parts.week);
    if (parts.showTime)
        segments.push_back(&parts.time);

    std::vector<PlacedSegment> placed;
    const int space = params.LineSpace;
    const int h = parts.cellHeight;
    if (params.ShowMode == kMultiLineMode) {
        int y = (space - int(segments.size()) * (h + space) + area.height()) / 2;
        for (const Segment* segment : segments) {
            placed.push_back({segment, QPoint(centred(area.width(), segment->width), y)});
            y += h + space;
        }
        return placed;
    }
    int total = 0;
    for (const Segment* segment : segments)
        total += segment->width + space;
    int x = std::max(0, (space - total + area.width()) / 2);
    for (const Segment* segment : segments) {
        placed.push_back({segment, QPoint(x, (area.height() - h) / 2)});
        x += segment->width + space;
    }
    return placed;
}

std::vector<PlacedSegment> placeParts(const TimerItemParams& params, const ClockParts& parts,
                                      QSize area)
{
    return params.ShowMode == kTwoLineMode ? placeTwoLines(params, parts, area)
                                           : placeInOrder(params, parts, area);
}

// The area less its border, where the clock is drawn: at least 1 x 1.
QSize clockArea(const TimerItemParams& params)
{
    const int border = ClockBorderWidth(params);
    return {std::max(1, params.rect.AreaW - 2 * border),
            std::max(1, params.rect.AreaH - 2 * border)};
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
    data += drawBlock(font, FillMonthNames(params.DateStyle), cells.month, cells.height);
    putBigEndian(data, 24, quint32(data.size()), 4);
    data += drawBlock(font, FillWeekNames(params.WeekStyle), cells.week, cells.height);

    const TextSize pm = MeasureClockText(font, PmGlyphText(params.TimeStyle));
    const int amPmWidth = int(pm.width);
    const int amPmHeight = int(pm.height);
    putBigEndian(data, 32, quint16(amPmWidth), 2);
    putBigEndian(data, 34, quint32(data.size()), 4);
    data += DrawGlyphCell(font, AmGlyphText(params.TimeStyle), amPmWidth, amPmHeight);
    putBigEndian(data, 38, quint32(data.size()), 4);
    data += DrawGlyphCell(font, PmGlyphText(params.TimeStyle), amPmWidth, amPmHeight);
    return data;
}

QImage DrawClockPicture(const TimerItemParams& params, const WallClockReading& now,
                        bool colonHidden)
{
    const QSize area = clockArea(params);
    QImage picture(area, QImage::Format_RGB32);
    picture.fill(Qt::black);

    const auto fields = LocalClockFields(ShiftedClockTime(now, params.DiffHour, params.DiffMin));
    if (!fields)
        return picture;
    const ClockParts parts = clockParts(params, *fields, colonHidden);
    QPainter painter(&picture);
    for (const PlacedSegment& placed : placeParts(params, parts, area))
        drawSegment(painter, parts.font, *placed.segment, placed.at, parts.cellHeight);
    return picture;
}

} // namespace timer
