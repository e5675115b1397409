#include "plugins/analog_clock/analog_clock_text_room.h"

#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/clock_common/clock_names.h"
#include "plugins/clock_common/clock_text.h"

#include <QDate>
#include <QRect>

#include <algorithm>
#include <array>
#include <vector>

namespace analog_clock {

namespace {

// The first of the widest texts.
QString widestOf(const QFont& font, const QStringList& texts)
{
    QString widest;
    double widestWidth = -1;
    for (const QString& text : texts) {
        const double width = clock_common::MeasureClockText(font, text).width;
        if (width > widestWidth) {
            widest = text;
            widestWidth = width;
        }
    }
    return widest;
}

// A shown text at its widest, with the offsets that place it.
struct PlacedText
{
    QRect rect;
    int* x = nullptr;
    int* y = nullptr;
    int smallestX = 0;
};

} // namespace

QString WidestDateText(const DialItemParams& params, int year)
{
    QStringList dates;
    const QDate last(year, 12, 31);
    for (QDate day(year, 1, 1); day.isValid() && day <= last; day = day.addDays(1)) {
        clock_common::ClockFields fields;
        fields.year = day.year();
        fields.month = day.month();
        fields.day = day.day();
        dates << clock_common::FormatClockDate(params.nYearType_Dial, fields);
    }
    return widestOf(DateFont(params), dates);
}

QString WidestWeekText(const DialItemParams& params)
{
    return widestOf(WeekFont(params), clock_common::FillWeekNames(params.nWeekType_Dial));
}

TextOffsets TextOffsetsOf(const DialItemParams& params)
{
    return {params.nYearPosX_Dial, params.nYearPosY_Dial, params.nWeekPosX_Dial,
            params.nWeekPosY_Dial};
}

void SetTextOffsets(DialItemParams& params, const TextOffsets& offsets)
{
    params.nYearPosX_Dial = offsets.dateX;
    params.nYearPosY_Dial = offsets.dateY;
    params.nWeekPosX_Dial = offsets.weekX;
    params.nWeekPosY_Dial = offsets.weekY;
}

int ShownYear(const DialItemParams& params, const clock_common::WallClockReading& now)
{
    const qint64 seconds =
        clock_common::ShiftedClockTime(now, params.HOURDIFF_Dial, params.MINUTEDIFF_Dial);
    return clock_common::LocalClockFields(seconds).value_or(clock_common::ClockFields{}).year;
}

TextRoom FindTextRoom(const DialItemParams& params, int year, const TextLimits& limits)
{
    TextOffsets offsets = TextOffsetsOf(params);
    const FaceGeometry face = FaceGeometryOf(params);
    // The dial's numerals do not depend on the moment.
    const QRect dial = DialRect(params, LayoutDial(params, {}));

    std::vector<PlacedText> crossing;
    QRect moving;
    std::vector<QRect> staying;
    const auto place = [&](bool shown, const QString& text, const QFont& font, int& x, int& y,
                           int smallestX) {
        if (!shown || text.isEmpty())
            return;
        const PlacedText placed{DialTextRect(text, font, x, y, face), &x, &y, smallestX};
        if (placed.rect.isEmpty())
            return;
        if (placed.rect.intersects(dial)) {
            crossing.push_back(placed);
            moving |= placed.rect;
        } else {
            staying.push_back(placed.rect);
        }
    };
    place(DateShown(params), WidestDateText(params, year), DateFont(params), offsets.dateX,
          offsets.dateY, limits.smallestDateX);
    place(WeekShown(params), WidestWeekText(params), WeekFont(params), offsets.weekX, offsets.weekY,
          limits.smallestWeekX);

    TextRoom room;
    if (crossing.empty()) {
        room.clear = offsets;
        return room;
    }
    room.crossing = true;
    const auto fits = [&](QPoint move) {
        const QRect moved = moving.translated(move);
        const bool onFace = move.x() != 0 ? moved.left() >= 0 && moved.right() < face.width
                                          : moved.top() >= 0 && moved.bottom() < face.height;
        const bool withinLimits = std::ranges::all_of(crossing, [&move](const PlacedText& text) {
            return *text.x + qint64(move.x()) >= text.smallestX;
        });
        return onFace && withinLimits &&
               std::ranges::none_of(
                   staying, [&moved](const QRect& other) { return other.intersects(moved); });
    };
    const std::array<QPoint, 4> moves = {
        QPoint(0, dial.bottom() + 1 - moving.top()), QPoint(dial.right() + 1 - moving.left(), 0),
        QPoint(0, dial.top() - 1 - moving.bottom()), QPoint(dial.left() - 1 - moving.right(), 0)};
    std::optional<QPoint> shortest;
    for (const QPoint& move : moves) {
        if (fits(move) && (!shortest || move.manhattanLength() < shortest->manhattanLength()))
            shortest = move;
    }
    if (!shortest)
        return room;
    for (const PlacedText& text : crossing) {
        *text.x += shortest->x();
        *text.y += shortest->y();
    }
    room.clear = offsets;
    return room;
}

} // namespace analog_clock
