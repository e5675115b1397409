#include "plugins/analog_clock/analog_clock_layout.h"

#include "plugins/clock_common/clock_names.h"
#include "plugins/clock_common/clock_text.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace analog_clock {

namespace {

constexpr int kMinuteMarks = 60;
constexpr int kHourMarks = 12;
constexpr double kMinuteStep = 0.10471975008646647;
constexpr double kHourStep = 0.5235987504323324;

// The hands turn from 12 o'clock: a quarter turn back from 3 o'clock. Their base corners lie half
// a turn and a whole turn on from the hand's own angle.
constexpr float kHourHandStep = 0.5235987f;
constexpr float kMinuteHandStep = 0.10471975f;
constexpr double kTwelveOClock = 4.712388753890991;
constexpr double kBaseFirst = 3.1415925;
constexpr double kBaseSecond = 6.283185;
constexpr std::array<double, 3> kHandLengths = {0.6, 0.75, 0.9};

// The numerals stand inside the rim, the Roman ones further in.
constexpr int kArabicInset = 7;
constexpr int kRomanInset = 10;
// The first numeral, at 3 o'clock, is the third label.
constexpr int kFirstLabelIndex = 2;
constexpr char16_t kRomanOne = 0x2160;

// Bits of `nUearType_Dial`, `nBold_Dial` and `nUnderline_Dial`.
constexpr int kWeekBit = 1;
constexpr int kDateBit = 2;
constexpr int kNumeralBit = 4;
constexpr int kTextSizeAddition = 3;

int truncated(double value)
{
    return static_cast<int>(value);
}

QPoint pointAt(double angle, double radius, int cx, int cy)
{
    return {truncated(std::cos(angle) * radius + cx + 0.5),
            truncated(std::sin(angle) * radius + cy + 0.5)};
}

// `count` angles from 0 in steps of `step`, each sum rounded to single precision.
std::vector<float> ringAngles(int count, double step)
{
    std::vector<float> angles;
    float angle = 0;
    for (int i = 0; i < count; ++i) {
        angles.push_back(angle);
        angle = float(angle + step);
    }
    return angles;
}

std::vector<QPoint> ring(int count, double step, const FaceGeometry& face)
{
    std::vector<QPoint> points;
    for (float angle : ringAngles(count, step))
        points.push_back(pointAt(angle, face.radius, face.cx, face.cy));
    return points;
}

bool isArabic(int style)
{
    return style % 2 == 1;
}

QString numeralText(int style, int label)
{
    return isArabic(style) ? QString::number(label) : QString(QChar(kRomanOne + label - 1));
}

// The label's rectangle centred on (px, py), its edges truncated.
QRect rectAround(double px, double py, const clock_common::TextSize& size)
{
    const int left = truncated(px - size.width / 2);
    const int top = truncated(py - size.height / 2);
    return QRect(left, top, truncated(px + size.width / 2) - left,
                 truncated(py + size.height / 2) - top);
}

std::vector<DialNumeral> numerals(const DialItemParams& params, const FaceGeometry& face)
{
    const int style = params.DIALMODE_Dial;
    const QFont font = NumeralFont(params);
    const double numeralRadius =
        std::abs(face.radius - (isArabic(style) ? kArabicInset : kRomanInset));
    std::vector<DialNumeral> result;
    int labelIndex = kFirstLabelIndex;
    for (float angle : ringAngles(kHourMarks, kHourStep)) {
        DialNumeral numeral;
        numeral.label = labelIndex + 1;
        labelIndex = (labelIndex + 1) % kHourMarks;
        numeral.text = numeralText(style, numeral.label);
        const clock_common::TextSize size = clock_common::MeasureClockText(font, numeral.text);
        double px = numeralRadius * std::cos(angle) + face.cx + 0.5;
        double py = numeralRadius * std::sin(angle) + face.cy + 0.5;
        numeral.point = QPoint(truncated(px), truncated(py));
        if (hasTicks(style)) {
            numeral.hasTick = true;
            numeral.tick = QLine(pointAt(angle, face.radius, face.cx, face.cy), numeral.point);
            // The label moves inward by half its width, clear of the tick.
            const double moved = std::abs(numeralRadius - size.width / 2);
            px = moved * std::cos(angle) + face.cx + 0.5;
            py = moved * std::sin(angle) + face.cy + 0.5;
        }
        numeral.textRect = rectAround(px, py, size);
        result.push_back(numeral);
    }
    return result;
}

DialHand hand(float value, float step, int index, int width, int colorIndex,
              const FaceGeometry& face)
{
    const float turn = value * step;
    const int length = truncated(face.radius * kHandLengths[std::size_t(index)] + 0.5);
    DialHand result;
    result.tip = pointAt(double(turn) + kTwelveOClock, length, face.cx, face.cy);
    result.width = width;
    result.colorIndex = colorIndex;
    if (width > 0) {
        result.baseFirst = pointAt(double(turn) + kBaseFirst, width, face.cx, face.cy);
        result.baseSecond = pointAt(double(turn) + kBaseSecond, width, face.cx, face.cy);
    }
    return result;
}

std::array<DialHand, 3> hands(const DialItemParams& p, const clock_common::ClockFields& time,
                              const FaceGeometry& face)
{
    return {hand(float(time.hour), kHourHandStep, kHourHand, p.HourWidth_Dial, p.HourWidthClr_Dial,
                 face),
            hand(float(time.minute), kMinuteHandStep, kMinuteHand, p.MinuteWidth_Dial,
                 p.MinuteWidthClr_Dial, face),
            hand(float(time.second), kMinuteHandStep, kSecondHand, p.SecodeWidth_Dial,
                 p.SecondClr_Dial, face)};
}

DialText placeText(const QString& text, const QFont& font, int x, int y, const FaceGeometry& face)
{
    DialText result;
    result.text = text;
    result.rect = DialTextRect(text, font, x, y, face);
    const int halfWidth = face.cx + x - result.rect.left();
    // An offset below this would put the text's left edge on or beyond the face's left edge.
    result.smallestX = -(face.cx - halfWidth - 1);
    return result;
}

clock_common::ClockFields shiftedFields(const DialItemParams& params,
                                        const clock_common::WallClockReading& now)
{
    const qint64 seconds =
        clock_common::ShiftedClockTime(now, params.HOURDIFF_Dial, params.MINUTEDIFF_Dial);
    return clock_common::LocalClockFields(seconds).value_or(clock_common::ClockFields{});
}

} // namespace

bool hasNumerals(int style)
{
    return style >= kRimArabicStyle && style <= kTicksRomanStyle;
}

bool hasRim(int style)
{
    return style == kRimArabicStyle || style == kRimRomanStyle || style == kTicksArabicStyle ||
           style == kTicksRomanStyle;
}

bool hasTicks(int style)
{
    return style == kTicksArabicStyle || style == kTicksRomanStyle;
}

int DialBorderWidth(const DialItemParams& params)
{
    return params.border.BorderType != 0 ? params.border.WidthMagic : 0;
}

FaceGeometry FaceGeometryOf(const DialItemParams& params)
{
    const int border = DialBorderWidth(params);
    FaceGeometry face;
    face.width = params.rect.AreaW - 2 * border;
    face.height = params.rect.AreaH - 2 * border;
    face.cx = face.width / 2 - (face.width % 2 == 0 ? 1 : 0);
    face.cy = face.height / 2 - (face.height % 2 == 0 ? 1 : 0);
    const int side = std::min(face.width, face.height);
    const int radius = (side - 2 * params.HourRadisu_Dial) / 2 - (side % 2 == 0 ? 1 : 0);
    // Marks larger than the face leave no room for a rim: the radius stays 0 rather than turning
    // the face inside out (and going out as 0xFFFx).
    face.radius = std::max(radius, 0);
    return face;
}

QFont NumeralFont(const DialItemParams& p)
{
    return item_frame::clockFont(p.FontType_Dial, p.FontSize_Dial,
                                 (p.nBold_Dial & kNumeralBit) != 0, false,
                                 (p.nUnderline_Dial & kNumeralBit) != 0);
}

QFont DateFont(const DialItemParams& p)
{
    return item_frame::clockFont(p.YearFontType_Dial, p.YearFontSize_Dial + kTextSizeAddition,
                                 (p.nBold_Dial & kDateBit) != 0, false,
                                 (p.nUnderline_Dial & kDateBit) != 0);
}

QFont WeekFont(const DialItemParams& p)
{
    return item_frame::clockFont(p.WeekFontType_Dial, p.WeekFontSize_Dial + kTextSizeAddition,
                                 (p.nBold_Dial & kWeekBit) != 0, false,
                                 (p.nUnderline_Dial & kWeekBit) != 0);
}

bool DateShown(const DialItemParams& params)
{
    return (params.nUearType_Dial & kDateBit) != 0;
}

bool WeekShown(const DialItemParams& params)
{
    return (params.nUearType_Dial & kWeekBit) != 0;
}

QString DateTextOf(const DialItemParams& params, const clock_common::ClockFields& fields)
{
    return clock_common::FormatClockDate(params.nYearType_Dial, fields);
}

QString WeekTextOf(const DialItemParams& params, const clock_common::ClockFields& fields)
{
    return clock_common::WeekDayName(params.nWeekType_Dial, fields.weekDay);
}

QString WeekText(const DialItemParams& params, const clock_common::WallClockReading& now)
{
    return WeekTextOf(params, shiftedFields(params, now));
}

DialLayout LayoutDial(const DialItemParams& params, const clock_common::WallClockReading& now)
{
    DialLayout layout;
    layout.face = FaceGeometryOf(params);
    layout.shifted = shiftedFields(params, now);
    const int style = params.DIALMODE_Dial;
    if (style == kDiscsStyle) {
        layout.minuteMarks = ring(kMinuteMarks, kMinuteStep, layout.face);
        layout.hourMarks = ring(kHourMarks, kHourStep, layout.face);
    } else if (hasNumerals(style)) {
        layout.numerals = numerals(params, layout.face);
    }
    layout.hands = hands(params, layout.shifted, layout.face);

    layout.date = placeText(DateTextOf(params, layout.shifted), DateFont(params),
                            params.nYearPosX_Dial, params.nYearPosY_Dial, layout.face);
    layout.date.shown = DateShown(params);
    layout.date.colorIndex = params.YearClr_Dial;
    layout.week = placeText(WeekTextOf(params, layout.shifted), WeekFont(params),
                            params.nWeekPosX_Dial, params.nWeekPosY_Dial, layout.face);
    layout.week.shown = WeekShown(params);
    layout.week.colorIndex = params.Week_CLR_Dial;
    return layout;
}

QRect DialTextRect(const QString& text, const QFont& font, int x, int y, const FaceGeometry& face)
{
    const clock_common::TextSize size = clock_common::MeasureClockText(font, text);
    const int halfWidth = truncated(size.width) >> 1;
    const int left = x + face.cx - halfWidth;
    const int top = truncated(face.cy + (face.radius >> 1) - size.height + y);
    return QRect(left, top, int(std::ceil(size.width)), int(std::ceil(size.height)));
}

QRect DialRect(const DialItemParams& params, const DialLayout& layout)
{
    // The marks' discs and the rim's pen reach past the radius; the hands stay inside it.
    const FaceGeometry& face = layout.face;
    const int reach = face.radius + std::max(params.HourRadisu_Dial, params.MinuteRadius_Dial);
    QRect dial(face.cx - reach, face.cy - reach, 2 * reach + 1, 2 * reach + 1);
    // On a small dial a numeral may stand outside its rim.
    for (const DialNumeral& numeral : layout.numerals)
        dial |= numeral.textRect;
    return dial;
}

} // namespace analog_clock
