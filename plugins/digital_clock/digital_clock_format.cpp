#include "plugins/digital_clock/digital_clock_format.h"

#include <array>

namespace digital_clock {

using clock_common::ClockFields;
using clock_common::FormatClockPattern;

namespace {

constexpr std::array<const char16_t*, kTimeStyleCount> kTimePatterns = {
    u"%H:%M:%S",     u"%H:%M",    u"%H时%M分%S秒", u"%H时%M分",
    u"%H時%M分%S秒", u"%H時%M分", u"%I:%M %p",     u"%p %I:%M"};
constexpr int kTimeStyleAmPmAfter = 6;

constexpr std::array<const char16_t*, kDateStyleCount> kDateLabels = {u"YYYY/MM/DD",
                                                                      u"MM/DD/YYYY",
                                                                      u"DD/MM/YYYY",
                                                                      u"Jan DD,YYYY",
                                                                      u"DD January,YYYY",
                                                                      u"YYYY年MM月DD日",
                                                                      u"MM月DD日",
                                                                      u"YYYY/MM/DD(persian)",
                                                                      u"YYYY",
                                                                      u"MM",
                                                                      u"DD"};
constexpr std::array<const char16_t*, kTimeStyleCount> kTimeLabels = {
    u"HH:MM:SS",     u"HH:MM",    u"HH时MM分SS秒", u"HH时MM分",
    u"HH時MM分SS秒", u"HH時MM分", u"08:59 AM",     u"AM 08:59"};

// The digital clock's controller spells the Turkish Tuesday cell with a plain i.
constexpr int kTurkish = 3;
constexpr int kTuesday = 2;

QStringList labelsOf(const auto& table)
{
    QStringList labels;
    for (const char16_t* label : table)
        labels << QString::fromUtf16(label);
    return labels;
}

} // namespace

QString FormatDate(int dateStyle, const ClockFields& fields)
{
    return clock_common::FormatClockDate(dateStyle, fields);
}

QString FormatWeek(int weekStyle, const ClockFields& fields)
{
    return clock_common::WeekDayName(weekStyle, fields.weekDay);
}

QString FormatTime(int timeStyle, const ClockFields& fields)
{
    if (timeStyle < 0 || timeStyle >= kTimeStyleCount)
        return QString();
    return FormatClockPattern(QStringView(kTimePatterns[std::size_t(timeStyle)]), fields);
}

QString FormatClockText(QStringView kind, const TimerItemParams& params,
                        const clock_common::WallClockReading& now)
{
    const auto fields = clock_common::LocalClockFields(
        clock_common::ShiftedClockTime(now, params.DiffHour, params.DiffMin));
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

QStringList WeekGlyphNames(int weekStyle)
{
    QStringList names = clock_common::FillWeekNames(weekStyle);
    if (weekStyle == kTurkish)
        names[kTuesday] = QStringLiteral("Sali");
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
    return labelsOf(kDateLabels);
}

QStringList WeekStyleLabels()
{
    return clock_common::WeekLanguageLabels();
}

QStringList TimeStyleLabels()
{
    return labelsOf(kTimeLabels);
}

} // namespace digital_clock
