#include "plugins/timer/timer_format.h"

#include "calendar/persian_date.h"
#include "platform/local_time.h"

#include <QDateTime>

#include <array>
#include <ctime>

namespace timer {

namespace {

using WeekNames = std::array<const char16_t*, 7>;

// Sunday first. The names the controller draws; the week text differs only for Turkish, whose
// Tuesday the controller's cell spells with a plain i.
constexpr std::array<WeekNames, kWeekStyleCount> kWeekNames = {{
    {u"星期天", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"},
    {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Pazar", u"Pazartesi", u"Sali", u"Çarşamba", u"Perşembe", u"Cuma", u"Cumartesi"},
    {u"یکشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنج شنبه", u"جمعه", u"شنبه"},
    {u"Вс", u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб"},
    {u"Chủ Nhật", u"thứ hai", u"Thứ ba", u"Thứ tư", u"Thứ năm", u"Thứ sáu", u"Thứ bảy"},
    {u"Minggu", u"Senin", u"Selasa", u"Rabu", u"Kamis", u"Jumat", u"Sabtu"},
    {u"niedziela", u"poniedziałek", u"wtorek", u"środa", u"czwartek", u"piątek", u"sobota"},
    {u"일요일", u"월요일", u"화요일", u"수요일", u"목요일", u"금요일", u"토요일"},
    {u"にちようび", u"げつようび", u"かようび", u"すいようび", u"もくようび", u"きんようび",
     u"どようび"},
    {u"domingo", u"lunes", u"martes", u"miércoles", u"jueves", u"viernes", u"sábado"},
    {u"Neděle", u"Pondělí", u"Úterý", u"Středa", u"Čtvrtek", u"Pátek", u"Sobota"},
}};
constexpr int kTurkish = 3;
constexpr int kTuesday = 2;

constexpr std::array<const char16_t*, 12> kMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};

constexpr std::array<const char16_t*, kDateStyleCount> kDatePatterns = {
    u"%Y/%m/%d", u"%m/%d/%Y", u"%d/%m/%Y", u"%b %d,%Y", u"%d %B,%Y", u"%Y年%m月%d日",
    u"%m月%d日", nullptr,     u"%Y",       u"%m",       u"%d"};
constexpr int kPersianDateStyle = 7;

constexpr std::array<const char16_t*, kTimeStyleCount> kTimePatterns = {
    u"%H:%M:%S", u"%H:%M", u"%H时%M分%S秒", u"%H时%M分", u"%H時%M分%S秒", u"%H時%M分",
    u"%I:%M %p", u"%p %I:%M"};
constexpr int kTimeStyleAmPmAfter = 6;

constexpr std::array<const char16_t*, kDateStyleCount> kDateLabels = {
    u"YYYY/MM/DD",      u"MM/DD/YYYY",     u"DD/MM/YYYY", u"Jan DD,YYYY",
    u"DD January,YYYY", u"YYYY年MM月DD日", u"MM月DD日",   u"YYYY/MM/DD(persian)",
    u"YYYY",            u"MM",             u"DD"};
constexpr std::array<const char16_t*, kTimeStyleCount> kTimeLabels = {
    u"HH:MM:SS", u"HH:MM",  u"HH时MM分SS秒", u"HH时MM分",
    u"HH時MM分SS秒", u"HH時MM分", u"08:59 AM", u"AM 08:59"};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString weekName(int weekStyle, int weekDay)
{
    if (weekStyle == kTurkish && weekDay == kTuesday)
        return QStringLiteral("Salı");
    return QString::fromUtf16(kWeekNames[weekStyle][weekDay]);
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
        return weekName(1, f.weekDay);
    case 'A':
        return weekName(2, f.weekDay);
    case 'b':
        return QString::fromUtf16(kMonthNames[f.month - 1]).left(3);
    case 'B':
        return QString::fromUtf16(kMonthNames[f.month - 1]);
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

QString FormatDate(int dateStyle, const ClockFields& fields)
{
    if (dateStyle < 0 || dateStyle >= kDateStyleCount)
        return QString();
    if (dateStyle == kPersianDateStyle) {
        const auto persian = GregorianToPersian({fields.year, fields.month, fields.day});
        const CalendarDate date = persian.value_or(CalendarDate{});
        return QStringLiteral("%1/%2/%3").arg(date.year).arg(date.month).arg(date.day);
    }
    return FormatClockPattern(QStringView(kDatePatterns[dateStyle]), fields);
}

QString FormatWeek(int weekStyle, const ClockFields& fields)
{
    if (weekStyle < 0 || weekStyle >= kWeekStyleCount || fields.weekDay < 0 || fields.weekDay > 6)
        return QString();
    return weekName(weekStyle, fields.weekDay);
}

QString FormatTime(int timeStyle, const ClockFields& fields)
{
    if (timeStyle < 0 || timeStyle >= kTimeStyleCount)
        return QString();
    return FormatClockPattern(QStringView(kTimePatterns[timeStyle]), fields);
}

QString FormatClockText(QStringView kind, const TimerItemParams& params,
                        const WallClockReading& now)
{
    const auto fields = LocalClockFields(ShiftedClockTime(now, params.DiffHour, params.DiffMin));
    if (!fields)
        return QString();
    if (kind == u"date")
        return FormatDate(params.DateStyle, *fields);
    if (kind == u"week")
        return FormatWeek(params.WeekStyle, *fields);
    if (kind == u"time")
        return FormatTime(params.TimeStyle, *fields);
    return QString();
}

QStringList FillWeekNames(int weekStyle)
{
    QStringList names;
    if (weekStyle < 0 || weekStyle >= kWeekStyleCount)
        return names;
    for (const char16_t* name : kWeekNames[weekStyle])
        names << QString::fromUtf16(name);
    return names;
}

QStringList FillMonthNames(int dateStyle)
{
    QStringList names;
    for (const char16_t* month : kMonthNames) {
        const QString name = QString::fromUtf16(month);
        if (dateStyle == 3)
            names << name.left(3) + u' ';
        else if (dateStyle == 4)
            names << u' ' + name;
    }
    return names;
}

QString AmGlyphText(int timeStyle)
{
    return timeStyle == kTimeStyleAmPmAfter ? QStringLiteral(" AM") : QStringLiteral("AM ");
}

QString PmGlyphText(int timeStyle)
{
    return timeStyle == kTimeStyleAmPmAfter ? QStringLiteral(" PM") : QStringLiteral("PM ");
}

QStringList DateStyleLabels()
{
    QStringList labels;
    for (const char16_t* label : kDateLabels)
        labels << QString::fromUtf16(label);
    return labels;
}

QStringList WeekStyleLabels()
{
    QStringList labels;
    for (const WeekNames& names : kWeekNames)
        labels << QString::fromUtf16(names[1]);
    return labels;
}

QStringList TimeStyleLabels()
{
    QStringList labels;
    for (const char16_t* label : kTimeLabels)
        labels << QString::fromUtf16(label);
    return labels;
}

} // namespace timer
