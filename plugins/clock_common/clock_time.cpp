#include "plugins/clock_common/clock_time.h"

#include "calendar/persian_date.h"
#include "platform/local_time.h"
#include "plugins/clock_common/clock_names.h"

#include <QDateTime>

#include <array>
#include <ctime>

namespace clock_common {

namespace {

// The week languages whose names are the English short and long day names.
constexpr int kEnglishShortWeek = 1;
constexpr int kEnglishLongWeek = 2;

constexpr std::array<const char16_t*, kClockDateStyleCount> kDatePatterns = {
    u"%Y/%m/%d", u"%m/%d/%Y", u"%d/%m/%Y", u"%b %d,%Y", u"%d %B,%Y", u"%Y年%m月%d日",
    u"%m月%d日", nullptr,     u"%Y",       u"%m",       u"%d"};
constexpr int kPersianDateStyle = 7;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString conversion(QChar code, const ClockFields& f)
{
    const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
    switch (code.unicode()) {
    case 'Y':
        return QString::number(f.year);
    case 'm':
        return twoDigits(f.month);
    case 'd':
        return twoDigits(f.day);
    case 'H':
        return twoDigits(f.hour);
    case 'M':
        return twoDigits(f.minute);
    case 'S':
        return twoDigits(f.second);
    case 'I':
        return twoDigits(hour12);
    case 'p':
        return f.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    case 'a':
        return WeekDayName(kEnglishShortWeek, f.weekDay);
    case 'A':
        return WeekDayName(kEnglishLongWeek, f.weekDay);
    case 'b':
        return EnglishMonthName(f.month).left(3);
    case 'B':
        return EnglishMonthName(f.month);
    case '%':
        return QStringLiteral("%");
    default:
        return QString();
    }
}

} // namespace

WallClockReading CurrentWallClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

qint64 ShiftedClockTime(const WallClockReading& now, int diffHour, int diffMin)
{
    qint64 seconds = 0;
    if (now.year >= 1900)
        seconds = LocalSeconds(now.year, now.month, now.day, now.hour, now.minute, now.second)
                      .value_or(0);
    return seconds + (qint64(diffHour) * 60 + diffMin) * 60;
}

std::optional<ClockFields> LocalClockFields(qint64 seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return std::nullopt;
    return ClockFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min,         local.tm_sec,     local.tm_wday};
}

QString FormatClockPattern(QStringView pattern, const ClockFields& fields)
{
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size())
            text += conversion(pattern[++i], fields);
        else
            text += pattern[i];
    }
    return text;
}

QString FormatClockDate(int dateStyle, const ClockFields& fields)
{
    if (dateStyle < 0 || dateStyle >= kClockDateStyleCount)
        return QString();
    if (dateStyle == kPersianDateStyle) {
        const auto persian = GregorianToPersian({fields.year, fields.month, fields.day});
        const CalendarDate date = persian.value_or(CalendarDate{});
        return QStringLiteral("%1/%2/%3").arg(date.year).arg(date.month).arg(date.day);
    }
    return FormatClockPattern(QStringView(kDatePatterns[std::size_t(dateStyle)]), fields);
}

} // namespace clock_common
