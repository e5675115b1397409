#include "plugins/calendar/calendar_render.h"

#include "calendar/calendar_glyphs.h"
#include "calendar/festival_countdown.h"
#include "plugins/clock_common/clock_planes.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/drawing/clock_fonts.h"
#include "plugins/item_frame/item_plugin_traits.h"

#include <QDate>
#include <QPainter>

#include <algorithm>

namespace calendar {

namespace {

// Glyph indices of the words the countdown texts are written with.
constexpr int kGlyphRi = 50;   // 日
constexpr int kGlyphJu = 52;   // 距
constexpr int kGlyphTian = 53; // 天
constexpr int kGlyphJin = 81;  // 今
constexpr int kPreviewThreshold = 128;
// The preview's planes are no picture for the controller, so no picture is too small for them;
// the packer's smallest picture is padded to and cut back from.
constexpr int kPackerMinimumRows = 6;

// One text, cell by cell, its glyphs taken from the item's set.
class TextBuilder
{
public:
    TextBuilder(const QString& glyphs, CalendarTextKind kind, int colour)
        : m_glyphs(glyphs)
    {
        m_text.kind = kind;
        m_text.colour = colour;
    }

    void glyph(int index)
    {
        m_text.cells.push_back({QString(m_glyphs.at(index)), CellWidth::Glyph});
    }
    void glyphs(const GlyphSequence& sequence, int from, int to)
    {
        for (int i = from; i < to; ++i)
            glyph(sequence[std::size_t(i)]);
    }
    void days(int count)
    {
        for (QChar digit : QString::number(count))
            m_text.cells.push_back({QString(digit), CellWidth::Digit});
    }
    void measured(const QString& text) { m_text.cells.push_back({text, CellWidth::Measured}); }
    CalendarText text() const { return m_text; }

private:
    const QString& m_glyphs;
    CalendarText m_text;
};

std::optional<CalendarText> glyphText(const QString& glyphs, CalendarTextKind kind, int colour,
                                      int (*build)(const CalendarDate&, GlyphSequence&, int&),
                                      const CalendarDate& today)
{
    GlyphSequence sequence{};
    int count = 0;
    if (build(today, sequence, count) != 0)
        return std::nullopt;
    TextBuilder builder(glyphs, kind, colour);
    builder.glyphs(sequence, 0, count);
    return builder.text();
}

// 距 term, the days, 天; or 今日 term on the term's day.
std::optional<CalendarText> termText(const QString& glyphs, int colour, const CalendarDate& today)
{
    GlyphSequence sequence{};
    int count = 0;
    int days = 0;
    if (BuildSolarTermGlyphs(today, sequence, count, days) != 0)
        return std::nullopt;
    TextBuilder builder(glyphs, CalendarTextKind::Term, colour);
    if (days == 0) {
        builder.glyphs(sequence, 0, count);
        return builder.text();
    }
    builder.glyphs(sequence, 0, count - 1);
    builder.days(days);
    builder.glyphs(sequence, count - 1, count);
    return builder.text();
}

// 距 name, the days, 天; or 今日 name on the festival's day.
std::optional<CalendarText> festivalText(const QString& glyphs,
                                         const std::vector<FestivalRecord>& festivals,
                                         const CalendarDate& today)
{
    const std::optional<FestivalCountdown> shown = FindShownFestival(today, festivals);
    if (!shown)
        return std::nullopt;
    const FestivalRecord& festival = festivals[std::size_t(shown->index)];
    TextBuilder builder(glyphs, CalendarTextKind::Festival, festival.colour);
    if (shown->days == 0) {
        builder.glyph(kGlyphJin);
        builder.glyph(kGlyphRi);
        builder.measured(FestivalName(festival));
        return builder.text();
    }
    builder.glyph(kGlyphJu);
    builder.measured(FestivalName(festival));
    builder.days(shown->days);
    builder.glyph(kGlyphTian);
    return builder.text();
}

void addText(std::vector<CalendarText>& texts, std::optional<CalendarText> text)
{
    if (text)
        texts.push_back(std::move(*text));
}

// A solar-term colour outside the list is drawn red, any other text's black.
QColor textColour(const CalendarText& text)
{
    const bool known = text.colour >= 0 && text.colour < item_frame::kClockColorCount;
    if (!known && text.kind == CalendarTextKind::Term)
        return QColor(item_frame::colorOfIndex(0));
    return QColor(item_frame::colorOfIndex(text.colour));
}

int cellWidth(const CalendarCell& cell, const CalendarSizes& sizes, const QFont& font)
{
    switch (cell.width) {
    case CellWidth::Glyph:
        return sizes.glyph;
    case CellWidth::Digit:
        return sizes.digit;
    case CellWidth::Measured:
        return MeasuredWidth(font, cell.text);
    }
    return 0;
}

int textWidth(const CalendarText& text, const CalendarSizes& sizes, const QFont& font)
{
    int width = 0;
    for (const CalendarCell& cell : text.cells)
        width += cellWidth(cell, sizes, font);
    return width;
}

// Each cell is drawn at the top-left of its own column span and cut at its end, as the
// controller puts its cells side by side.
void drawText(QPainter& painter, const CalendarText& text, TextPlace place,
              const CalendarSizes& sizes, const QFont& font)
{
    painter.setPen(textColour(text));
    int x = place.x;
    for (const CalendarCell& cell : text.cells) {
        const int width = cellWidth(cell, sizes, font);
        const QRect rect(x, place.y, width, sizes.height);
        painter.setClipRect(rect);
        item_frame::drawClockText(painter, rect, font, cell.text, Qt::AlignLeft);
        x += width;
    }
    painter.setClipping(false);
}

int firstColumnInByte(int left)
{
    return ((left % 8) + 8) % 8;
}

std::vector<std::uint8_t> previewPlanes(const QImage& picture, int colorType)
{
    if (picture.height() >= kPackerMinimumRows)
        return clock_common::packPlanes(picture, colorType, kPreviewThreshold);
    QImage padded(picture.width(), kPackerMinimumRows, QImage::Format_RGB32);
    padded.fill(Qt::black);
    QPainter(&padded).drawImage(0, 0, picture);
    const std::vector<std::uint8_t> packed =
        clock_common::packPlanes(padded, colorType, kPreviewThreshold);
    const std::size_t rowBytes = std::size_t(picture.width() / 8);
    const std::size_t paddedPlane = rowBytes * kPackerMinimumRows;
    const std::size_t plane = rowBytes * std::size_t(picture.height());
    std::vector<std::uint8_t> planes;
    for (std::size_t start = 0; start < packed.size(); start += paddedPlane)
        planes.insert(planes.end(), packed.begin() + std::ptrdiff_t(start),
                      packed.begin() + std::ptrdiff_t(start + plane));
    return planes;
}

} // namespace

QString CalendarText::characters() const
{
    QString all;
    for (const CalendarCell& cell : cells)
        all += cell.text;
    return all;
}

QString CalendarTextKindName(CalendarTextKind kind)
{
    switch (kind) {
    case CalendarTextKind::Fixed:
        return QStringLiteral("fixed");
    case CalendarTextKind::Year:
        return QStringLiteral("year");
    case CalendarTextKind::Lunar:
        return QStringLiteral("lunar");
    case CalendarTextKind::Term:
        return QStringLiteral("term");
    case CalendarTextKind::Festival:
        return QStringLiteral("festival");
    }
    return QString();
}

std::vector<CalendarText> CalendarPreviewTexts(const CalendarItemParams& params,
                                               const CalendarDate& today)
{
    const QString glyphs = CalendarGlyphSet(params);
    std::vector<CalendarText> texts;
    if (params.useText != 0 && !params.text.isEmpty()) {
        TextBuilder fixed(glyphs, CalendarTextKind::Fixed, params.nTextColor);
        fixed.measured(params.text);
        texts.push_back(fixed.text());
    }
    if (params.useStemsAndBranches != 0)
        addText(texts, glyphText(glyphs, CalendarTextKind::Year, params.nStemsAndBranchesColor,
                                 &BuildYearGlyphs, today));
    if (params.useLunarDate != 0)
        addText(texts, glyphText(glyphs, CalendarTextKind::Lunar, params.nLunarDateColor,
                                 &BuildLunarDateGlyphs, today));
    if (params.useSolarTerm != 0)
        addText(texts, termText(glyphs, params.nSolarTermColor, today));
    if (params.useFestivals != 0)
        addText(texts, festivalText(glyphs, ItemFestivals(params), today));
    return texts;
}

std::vector<TextPlace> LayoutCalendarTexts(const std::vector<int>& widths, int commonHeight,
                                           int innerWidth, int innerHeight, int offset,
                                           bool multiLine)
{
    std::vector<TextPlace> places;
    if (multiLine) {
        const int total = commonHeight * int(widths.size());
        int y = total < innerHeight ? (innerHeight - total) / 2 : 0;
        for (int width : widths) {
            const int x = width < innerWidth ? offset + (innerWidth - width) / 2 : offset;
            places.push_back({x, y});
            y += commonHeight;
        }
        return places;
    }
    int total = 0;
    for (int width : widths)
        total += width;
    int x = total < innerWidth ? offset + (innerWidth - total) / 2 : offset;
    const int y = commonHeight < innerHeight ? (innerHeight - commonHeight) / 2 : 0;
    for (int width : widths) {
        places.push_back({x, y});
        x += width;
    }
    return places;
}

QImage DrawCalendarPicture(const CalendarItemParams& params, const CalendarDate& today)
{
    const int border = CalendarBorderWidth(params);
    const int width = params.rect.AreaW - 2 * border;
    const int height = params.rect.AreaH - 2 * border;
    if (width < 1 || height < 1)
        return QImage();
    const int offset = firstColumnInByte(params.rect.PointX + border);
    QImage picture(clock_common::roundUpTo8(offset + width), height, QImage::Format_RGB32);
    picture.fill(Qt::black);

    const QFont font = CalendarFont(params);
    const std::vector<CalendarText> texts = CalendarPreviewTexts(params, today);
    const CalendarSizes sizes =
        MeasureCalendar(font, params, ItemFestivals(params), SizeUse::Preview);
    std::vector<int> widths;
    for (const CalendarText& text : texts)
        widths.push_back(textWidth(text, sizes, font));
    const std::vector<TextPlace> places =
        LayoutCalendarTexts(widths, sizes.height, width, height, offset, params.nShowType != 0);

    QPainter painter(&picture);
    for (std::size_t i = 0; i < texts.size(); ++i)
        drawText(painter, texts[i], places[i], sizes, font);
    return picture;
}

std::optional<CalendarPreview> RenderCalendarPreview(const CalendarItemParams& params,
                                                     const RegionDisplayInfo& display,
                                                     const CalendarDate& today)
{
    const std::optional<item_frame::PreviewArea> area = item_frame::previewArea(
        item_frame::kCalendarTraits, params.rect, CalendarBorderWidth(params));
    if (!area)
        return std::nullopt;
    return CalendarPreview{previewPlanes(DrawCalendarPicture(params, today), display.nColorType),
                           *area};
}

CalendarDate LocalToday()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

} // namespace calendar
