#include "tests/plugins/analog_clock/analog_clock_reference_support.h"

#include "calendar/persian_date.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace analogclockref {

namespace {

// Steps between the marks and the hands' values, as the controller's drawing writes them.
constexpr double kMinuteMarkStep = 0.10471975008646647;
constexpr double kHourMarkStep = 0.5235987504323324;
constexpr float kHourHandStep = 0.5235987f;
constexpr float kMinuteHandStep = 0.10471975f;
constexpr double kTipTurn = 4.712388753890991;
constexpr double kFirstBaseTurn = 3.1415925;
constexpr double kSecondBaseTurn = 6.283185;

struct Point
{
    int x = 0;
    int y = 0;
};

int truncated(double value)
{
    return int(std::trunc(value));
}

Point pointAt(double angle, double radius, int cx, int cy)
{
    return {truncated(std::cos(angle) * radius + cx + 0.5),
            truncated(std::sin(angle) * radius + cy + 0.5)};
}

// The angles of `count` marks from 3 o'clock, each the one before plus `step`, kept in single
// precision.
std::vector<float> ringAngles(int count, double step)
{
    std::vector<float> angles;
    float angle = 0.0f;
    for (int k = 0; k < count; ++k) {
        angles.push_back(angle);
        angle = float(double(angle) + step);
    }
    return angles;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString fourDigits(int value)
{
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = int(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, Moment& moment)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = int(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    moment.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    moment.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    moment.year = int(yearOfEra + era * 400 + (moment.month <= 2));
}

const std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<const char*, 12> kLongMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

const std::array<std::array<const char*, 7>, 13> kWeekNames = {{
    {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"},
    {"یکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه", "پنج شنبه", "جمعه", "شنبه"},
    {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"},
    {"Chủ Nhật", "thứ hai", "Thứ ba", "Thứ tư", "Thứ năm", "Thứ sáu", "Thứ bảy"},
    {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"},
    {"niedziela", "poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota"},
    {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"},
    {"にちようび", "げつようび", "かようび", "すいようび", "もくようび", "きんようび", "どようび"},
    {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
    {"Neděle", "Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota"},
}};

// --- The hands ---

struct HandPose
{
    Point tip;
    int width = 0;
    Point firstBase;
    Point secondBase;
    int colourIndex = 0;
};

HandPose handPose(int value, float step, double lengthFactor, int width, int colourIndex,
                  const Face& face)
{
    const float turn = float(value) * step;
    const int length = truncated(face.radius * lengthFactor + 0.5);
    HandPose hand;
    hand.tip = pointAt(double(turn) + kTipTurn, length, face.cx, face.cy);
    hand.width = width;
    hand.firstBase = pointAt(double(turn) + kFirstBaseTurn, width, face.cx, face.cy);
    hand.secondBase = pointAt(double(turn) + kSecondBaseTurn, width, face.cx, face.cy);
    hand.colourIndex = colourIndex;
    return hand;
}

// Hour (minutes do not move it), minute and second hands, in drawing order.
std::array<HandPose, 3> handsOf(const DialItemParams& clock, const Moment& shifted)
{
    const Face face = faceOf(clock);
    return {handPose(shifted.hour, kHourHandStep, 0.6, clock.HourWidth_Dial,
                     clock.HourWidthClr_Dial, face),
            handPose(shifted.minute, kMinuteHandStep, 0.75, clock.MinuteWidth_Dial,
                     clock.MinuteWidthClr_Dial, face),
            handPose(shifted.second, kMinuteHandStep, 0.9, clock.SecodeWidth_Dial,
                     clock.SecondClr_Dial, face)};
}

// --- Layout lines ---

QString pointText(const Point& point)
{
    return QStringLiteral("%1 %2").arg(point.x).arg(point.y);
}

void appendMarks(QStringList& lines, const Face& face)
{
    for (float angle : ringAngles(60, kMinuteMarkStep))
        lines << QStringLiteral("minute ") +
                     pointText(pointAt(angle, face.radius, face.cx, face.cy));
    for (float angle : ringAngles(12, kHourMarkStep))
        lines << QStringLiteral("hour ") + pointText(pointAt(angle, face.radius, face.cx, face.cy));
}

void appendNumerals(QStringList& lines, int style, const Face& face)
{
    const bool roman = style % 2 == 0;
    const bool ticks = style == 5 || style == 6;
    const int numeralRadius = std::abs(face.radius - (roman ? 10 : 7));
    int labelIndex = 2; // 3 o'clock shows "3"
    for (float angle : ringAngles(12, kHourMarkStep)) {
        const Point label = pointAt(angle, numeralRadius, face.cx, face.cy);
        lines << QStringLiteral("numeral %1 ").arg(labelIndex + 1) + pointText(label);
        if (ticks) {
            const Point rim = pointAt(angle, face.radius, face.cx, face.cy);
            lines << QStringLiteral("tick ") + pointText(rim) + QLatin1Char(' ') + pointText(label);
        }
        labelIndex = (labelIndex + 1) % 12;
    }
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// --- Pixels ---

class Canvas
{
public:
    explicit Canvas(const Face& face)
    {
        m_pixels.width = std::max(face.width, 0);
        m_pixels.height = std::max(face.height, 0);
        m_pixels.rgb.assign(std::size_t(m_pixels.width) * m_pixels.height, 0);
    }

    void set(int x, int y, std::uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < m_pixels.width && y < m_pixels.height)
            m_pixels.rgb[std::size_t(y) * m_pixels.width + x] = colour;
    }
    void horizontal(int y, int x0, int x1, std::uint32_t colour)
    {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            set(x, y, colour);
    }
    void vertical(int x, int y0, int y1, std::uint32_t colour)
    {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            set(x, y, colour);
    }

    // The centre's two spans, then per step of the midpoint circle the two columns at +-x and
    // the two rows at +-x, each reaching y either way.
    void disc(Point c, int r, std::uint32_t colour)
    {
        vertical(c.x, c.y - r, c.y + r, colour);
        horizontal(c.y, c.x - r, c.x + r, colour);
        int x = 0;
        int y = r;
        int d = 1 - r;
        while (x < y) {
            if (d < 0) {
                d += 2 * x + 3;
            } else {
                d += 2 * (x - y) + 5;
                --y;
            }
            ++x;
            vertical(c.x + x, c.y - y, c.y + y, colour);
            vertical(c.x - x, c.y - y, c.y + y, colour);
            horizontal(c.y + x, c.x - y, c.x + y, colour);
            horizontal(c.y - x, c.x - y, c.x + y, colour);
        }
    }

    // The integer Bresenham line, both ends lit.
    void line(Point from, Point to, std::uint32_t colour)
    {
        const int dx = std::abs(to.x - from.x);
        const int dy = -std::abs(to.y - from.y);
        const int sx = from.x < to.x ? 1 : -1;
        const int sy = from.y < to.y ? 1 : -1;
        int error = dx + dy;
        Point p = from;
        while (true) {
            set(p.x, p.y, colour);
            if (p.x == to.x && p.y == to.y)
                return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                p.x += sx;
            }
            if (twice <= dx) {
                error += dx;
                p.y += sy;
            }
        }
    }

    // Scan lines from the highest corner to the lowest: each edge that spans a row crosses it at
    // its x rounded half up (a horizontal edge at both ends); the row is lit from the smallest
    // crossing to the largest.
    void triangle(const std::array<Point, 3>& corners, std::uint32_t colour)
    {
        int top = corners[0].y;
        int bottom = corners[0].y;
        for (const Point& c : corners) {
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        for (int y = top; y <= bottom; ++y) {
            std::vector<int> crossings;
            for (int e = 0; e < 3; ++e)
                addCrossings(corners[e], corners[(e + 1) % 3], y, crossings);
            if (!crossings.empty())
                horizontal(y, *std::min_element(crossings.begin(), crossings.end()),
                           *std::max_element(crossings.begin(), crossings.end()), colour);
        }
    }

    Pixels take() { return std::move(m_pixels); }

private:
    static int floorDivide(long long numerator, long long denominator)
    {
        if (denominator < 0) {
            numerator = -numerator;
            denominator = -denominator;
        }
        long long quotient = numerator / denominator;
        if (numerator % denominator != 0 && numerator < 0)
            --quotient;
        return int(quotient);
    }

    static void addCrossings(Point a, Point b, int y, std::vector<int>& crossings)
    {
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            return;
        if (a.y == b.y) {
            crossings.push_back(a.x);
            crossings.push_back(b.x);
            return;
        }
        // floor(a.x + (y - a.y)(b.x - a.x)/(b.y - a.y) + 1/2), exactly.
        const long long den = b.y - a.y;
        const long long num = 2LL * a.x * den + 2LL * (y - a.y) * (b.x - a.x) + den;
        crossings.push_back(floorDivide(num, 2 * den));
    }

    Pixels m_pixels;
};

std::uint32_t colourOf(int index)
{
    static const std::array<std::uint32_t, 8> colours = {0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
                                                         0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x000000};
    return index >= 0 && index < 8 ? colours[std::size_t(index)] : 0xFFFF00;
}

void appendBigEndian(QByteArray& bytes, std::uint32_t value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace

int borderWidthOf(const DialItemParams& clock)
{
    return clock.border.BorderType != 0 ? clock.border.WidthMagic : 0;
}

Face faceOf(const DialItemParams& clock)
{
    const int border = borderWidthOf(clock);
    Face face;
    face.width = clock.rect.AreaW - 2 * border;
    face.height = clock.rect.AreaH - 2 * border;
    face.cx = face.width / 2 - (face.width % 2 == 0 ? 1 : 0);
    face.cy = face.height / 2 - (face.height % 2 == 0 ? 1 : 0);
    const int shortest = std::min(face.width, face.height);
    const int radius = (shortest - 2 * clock.HourRadisu_Dial) / 2 - (shortest % 2 == 0 ? 1 : 0);
    face.radius = std::max(radius, 0);
    return face;
}

QString isoText(const Moment& m)
{
    return fourDigits(m.year) + QLatin1Char('-') + twoDigits(m.month) + QLatin1Char('-') +
           twoDigits(m.day) + QLatin1Char('T') + twoDigits(m.hour) + QLatin1Char(':') +
           twoDigits(m.minute) + QLatin1Char(':') + twoDigits(m.second);
}

Moment addSecondsUtc(const Moment& moment, std::int64_t seconds)
{
    const std::int64_t total = daysFromCivil(moment.year, moment.month, moment.day) * 86400 +
                               moment.hour * 3600 + moment.minute * 60 + moment.second + seconds;
    std::int64_t days = total / 86400;
    std::int64_t ofDay = total % 86400;
    if (ofDay < 0) {
        ofDay += 86400;
        --days;
    }
    Moment shifted;
    civilFromDays(days, shifted);
    shifted.hour = int(ofDay / 3600);
    shifted.minute = int(ofDay / 60 % 60);
    shifted.second = int(ofDay % 60);
    shifted.weekDay = int(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    return shifted;
}

QString dateText(int format, const Moment& m)
{
    const QString year = fourDigits(m.year);
    const QString month = twoDigits(m.month);
    const QString day = twoDigits(m.day);
    const QString slash = QStringLiteral("/");
    switch (format) {
    case 0:
        return year + slash + month + slash + day;
    case 1:
        return month + slash + day + slash + year;
    case 2:
        return day + slash + month + slash + year;
    case 3:
        return QString::fromLatin1(kShortMonths[std::size_t(m.month - 1)]) + QLatin1Char(' ') +
               day + QLatin1Char(',') + year;
    case 4:
        return day + QLatin1Char(' ') + QString::fromLatin1(kLongMonths[std::size_t(m.month - 1)]) +
               QLatin1Char(',') + year;
    case 5:
        return year + QChar(u'年') + month + QChar(u'月') + day + QChar(u'日');
    case 6:
        return month + QChar(u'月') + day + QChar(u'日');
    case 7: {
        const auto persian = GregorianToPersian({m.year, m.month, m.day});
        if (!persian)
            return {};
        return QStringLiteral("%1/%2/%3").arg(persian->year).arg(persian->month).arg(persian->day);
    }
    case 8:
        return year;
    case 9:
        return month;
    case 10:
        return day;
    default:
        return {};
    }
}

QString weekText(int language, const Moment& m)
{
    if (language < 0 || language > 12)
        return {};
    return QString::fromUtf8(kWeekNames[std::size_t(language)][std::size_t(m.weekDay)]);
}

QStringList layoutLines(const DialItemParams& clock, const Moment& shifted)
{
    const Face face = faceOf(clock);
    QStringList lines;
    lines << QStringLiteral("face %1 %2 %3 %4 %5")
                 .arg(face.width)
                 .arg(face.height)
                 .arg(face.cx)
                 .arg(face.cy)
                 .arg(face.radius);
    lines << QStringLiteral("shifted ") + isoText(shifted) +
                 QStringLiteral(" %1").arg(shifted.weekDay);
    const int style = clock.DIALMODE_Dial;
    if (style == 0)
        appendMarks(lines, face);
    else if (style <= 6)
        appendNumerals(lines, style, face);
    const char* names[] = {"hour", "minute", "second"};
    const std::array<HandPose, 3> hands = handsOf(clock, shifted);
    for (int h = 0; h < 3; ++h) {
        QString line = QStringLiteral("hand %1 ").arg(QLatin1String(names[h])) +
                       pointText(hands[std::size_t(h)].tip);
        if (hands[std::size_t(h)].width > 0)
            line += QLatin1Char(' ') + pointText(hands[std::size_t(h)].firstBase) +
                    QLatin1Char(' ') + pointText(hands[std::size_t(h)].secondBase);
        lines << line;
    }
    lines << QStringLiteral("date ") + orDash(dateText(clock.nYearType_Dial, shifted));
    lines << QStringLiteral("week ") + orDash(weekText(clock.nWeekType_Dial, shifted));
    return lines;
}

Pixels drawFace(const DialItemParams& clock, bool preview, const Moment& shifted)
{
    const Face face = faceOf(clock);
    Canvas canvas(face);
    if (clock.DIALMODE_Dial == 0) {
        for (float angle : ringAngles(60, kMinuteMarkStep))
            canvas.disc(pointAt(angle, face.radius, face.cx, face.cy), clock.MinuteRadius_Dial,
                        colourOf(clock.SecondRadiusClr_Dial));
        for (float angle : ringAngles(12, kHourMarkStep))
            canvas.disc(pointAt(angle, face.radius, face.cx, face.cy), clock.HourRadisu_Dial,
                        colourOf(clock.HourRadiusClr_Dial));
    }
    if (preview) {
        const Point centre{face.cx, face.cy};
        for (const HandPose& hand : handsOf(clock, shifted)) {
            const std::uint32_t colour = colourOf(hand.colourIndex);
            if (hand.width == 0) {
                canvas.line(hand.tip, centre, colour);
                continue;
            }
            canvas.disc(centre, hand.width, colour);
            canvas.triangle({hand.tip, hand.firstBase, hand.secondBase}, colour);
        }
    }
    return canvas.take();
}

Planes packPlanes(const Pixels& face, int left, int colourType)
{
    Planes planes;
    const int start = left - ((left % 8) + 8) % 8;
    const int end = ((left + face.width + 7) / 8) * 8;
    const int width = end - start;
    if (width < 8 || face.height < 6)
        return planes;
    planes.count = colourType == 0 ? 1 : colourType == 1 ? 2 : 3;
    planes.rows = face.height;
    planes.rowBytes = width / 8;
    planes.bytes.fill('\0', planes.count * planes.rows * planes.rowBytes);
    const int offset = left - start;
    for (int plane = 0; plane < planes.count; ++plane) {
        const int shift = 16 - 8 * plane; // red, green, blue
        for (int y = 0; y < face.height; ++y) {
            for (int x = 0; x < face.width; ++x) {
                if (((face.at(x, y) >> shift) & 0xFF) == 0)
                    continue;
                const int column = offset + x;
                const int index = (plane * planes.rows + y) * planes.rowBytes + column / 8;
                planes.bytes[index] = char(uchar(planes.bytes[index]) | (0x80 >> (column % 8)));
            }
        }
    }
    return planes;
}

int sendLeft(const DialItemParams& clock)
{
    return clock.rect.PointX + borderWidthOf(clock);
}

int previewLeft(const DialItemParams& clock)
{
    return clock.rect.PointX;
}

DialItemParams withSwappedColours(const DialItemParams& clock)
{
    const auto swapped = [](auto index) {
        switch (index) {
        case 1:
            return decltype(index)(3);
        case 3:
            return decltype(index)(1);
        case 2:
            return decltype(index)(4);
        case 4:
            return decltype(index)(2);
        default:
            return index;
        }
    };
    DialItemParams sent = clock;
    sent.HourRadiusClr_Dial = swapped(clock.HourRadiusClr_Dial);
    sent.SecondRadiusClr_Dial = swapped(clock.SecondRadiusClr_Dial);
    sent.HourWidthClr_Dial = swapped(clock.HourWidthClr_Dial);
    sent.MinuteWidthClr_Dial = swapped(clock.MinuteWidthClr_Dial);
    sent.SecondClr_Dial = swapped(clock.SecondClr_Dial);
    sent.Week_CLR_Dial = swapped(clock.Week_CLR_Dial);
    sent.YearClr_Dial = swapped(clock.YearClr_Dial);
    sent.DialClr_Dial = swapped(clock.DialClr_Dial);
    sent.DialClrEx_Dial = swapped(clock.DialClrEx_Dial);
    return sent;
}

QByteArray blockH(const DialItemParams& clock, int planesLength)
{
    QByteArray h;
    appendBigEndian(h, std::uint32_t(faceOf(clock).radius), 2);
    for (std::int32_t value : {std::int32_t(clock.HourWidth_Dial), clock.HourWidthClr_Dial,
                               std::int32_t(clock.MinuteWidth_Dial), clock.MinuteWidthClr_Dial,
                               std::int32_t(clock.SecodeWidth_Dial), clock.SecondClr_Dial,
                               clock.HOURDIFF_Dial, clock.MINUTEDIFF_Dial})
        h.append(char(value & 0xFF));
    appendBigEndian(h, std::uint32_t(20 + planesLength), 4);
    h.append(6, '\0');
    return h;
}

} // namespace analogclockref
