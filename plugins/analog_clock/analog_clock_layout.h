#pragma once

// Where everything of an analog clock stands: the face's size and centre, the marks or numerals
// round the rim, the three hands and the date and week texts, at a moment the caller gives. The
// drawing (analog_clock_render.h) and lxtool's dial-layout read the same record, so what a test
// checks is what is drawn.
//
// Angles are in radians from 3 o'clock; y grows downward, so growing angles turn clockwise. The
// angles are accumulated and multiplied in single precision, as the controller's own drawing does,
// and a point is the angle's cosine and sine scaled, moved by the centre and truncated after
// adding a half.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_time.h"

#include <QFont>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace analog_clock {

// The styles of `DIALMODE_Dial`: 0 minute and hour discs; 1-6 numerals (odd Arabic, even Roman),
// with the rim circle in 1, 2, 5 and 6 and ticks in 5 and 6; 7 and above nothing but the
// background.
enum DialStyle : int {
    kDiscsStyle = 0,
    kRimArabicStyle = 1,
    kRimRomanStyle = 2,
    kArabicStyle = 3,
    kRomanStyle = 4,
    kTicksArabicStyle = 5,
    kTicksRomanStyle = 6,
};
bool hasNumerals(int style);
bool hasRim(int style);
bool hasTicks(int style);

// The border the item keeps inside its area: its border width when the border is on.
int DialBorderWidth(const DialItemParams& params);

// The face: the area less its border; the centre is the middle, one less on an even side; the
// radius leaves room for the hour discs (or, with numerals, the rim pen) and is never negative.
struct FaceGeometry
{
    int width = 0;
    int height = 0;
    int cx = 0;
    int cy = 0;
    int radius = 0;
};
FaceGeometry FaceGeometryOf(const DialItemParams& params);

// One numeral: its label 1..12, the point it is centred on before a tick moves it (truncated),
// the tick from the rim to that point (styles 5 and 6) and the rectangle the label is drawn in.
struct DialNumeral
{
    int label = 0;
    QPoint point;
    bool hasTick = false;
    QLine tick;
    QRect textRect;
    QString text;
};

// One hand: its tip and, for a hand wider than 0, the two corners of its base on either side of
// the centre (a disc of the width's radius covers the centre).
struct DialHand
{
    QPoint tip;
    int width = 0;
    QPoint baseFirst;  // at the hand's angle + half a turn
    QPoint baseSecond; // at the hand's angle + a whole turn
    int colorIndex = 0;
};
enum HandIndex { kHourHand = 0, kMinuteHand = 1, kSecondHand = 2 };

// The date or week text at the shifted moment, whether shown or not. Its rectangle stands with
// its bottom edge and middle on a point half a radius below the centre, moved by the item's
// offsets (DialTextRect). `smallestX` is the smallest X offset the editor allows, so that the text
// keeps at least one LED from the face's left edge.
struct DialText
{
    QString text;
    bool shown = false;
    QRect rect;
    int smallestX = 0;
    int colorIndex = 0;
};

struct DialLayout
{
    FaceGeometry face;
    // The local time moved by the item's time difference.
    clock_common::ClockFields shifted;
    // Style 0: 60 minute discs, then 12 hour discs drawn over them, from 3 o'clock clockwise.
    std::vector<QPoint> minuteMarks;
    std::vector<QPoint> hourMarks;
    // Styles 1-6: the twelve numerals from 3 o'clock clockwise.
    std::vector<DialNumeral> numerals;
    std::array<DialHand, 3> hands;
    DialText date;
    DialText week;
};

// Where `text` in `font` stands on `face` at the offsets (x, y): its bottom edge and middle on the
// point half a radius below the centre, moved by the offsets.
QRect DialTextRect(const QString& text, const QFont& font, int x, int y, const FaceGeometry& face);

// The square the dial's marks, numerals, rim and hands take round the centre.
QRect DialRect(const DialItemParams& params, const DialLayout& layout);

// The layout of the item at the local wall-clock reading `now`. Measures the numerals and texts
// in their fonts, so it needs the application's fonts.
DialLayout LayoutDial(const DialItemParams& params, const clock_common::WallClockReading& now);

// The fonts the item draws its texts in: the numerals at `FontSize_Dial` pixels; the date and
// the week at their size + 3, as the controller's glyph cells are drawn.
QFont NumeralFont(const DialItemParams& params);
QFont DateFont(const DialItemParams& params);
QFont WeekFont(const DialItemParams& params);

// Whether the item shows its date and its week day (bits 1 and 0 of `nUearType_Dial`).
bool DateShown(const DialItemParams& params);
bool WeekShown(const DialItemParams& params);

// The date and week texts of the item at the shifted moment `fields`: the date in format
// `nYearType_Dial` (0..10, 7 the Persian date), the week day in language `nWeekType_Dial`
// (0..12); empty for other values.
QString DateTextOf(const DialItemParams& params, const clock_common::ClockFields& fields);
QString WeekTextOf(const DialItemParams& params, const clock_common::ClockFields& fields);
// The week text at the local wall-clock reading `now`, moved by the item's time difference.
QString WeekText(const DialItemParams& params, const clock_common::WallClockReading& now);

} // namespace analog_clock
