#include "plugins/clock_common/clock_names.h"

#include <array>

namespace clock_common {

namespace {

using WeekNames = std::array<const char16_t*, 7>;

// Sunday first.
constexpr std::array<WeekNames, kWeekLanguageCount> kWeekNames = {{
    {u"星期天", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"},
    {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Pazar", u"Pazartesi", u"Salı", u"Çarşamba", u"Perşembe", u"Cuma", u"Cumartesi"},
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
constexpr int kMonday = 1;

constexpr std::array<const char16_t*, 12> kMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};

constexpr int kShortMonthStyle = 3;
constexpr int kLongMonthStyle = 4;

} // namespace

QStringList FillWeekNames(int language)
{
    QStringList names;
    if (language < 0 || language >= kWeekLanguageCount)
        return names;
    for (const char16_t* name : kWeekNames[std::size_t(language)])
        names << QString::fromUtf16(name);
    return names;
}

QString WeekDayName(int language, int weekDay)
{
    if (language < 0 || language >= kWeekLanguageCount || weekDay < 0 || weekDay > 6)
        return QString();
    return QString::fromUtf16(kWeekNames[std::size_t(language)][std::size_t(weekDay)]);
}

QStringList WeekLanguageLabels()
{
    QStringList labels;
    for (const WeekNames& names : kWeekNames)
        labels << QString::fromUtf16(names[kMonday]);
    return labels;
}

QString EnglishMonthName(int month)
{
    if (month < 1 || month > int(kMonthNames.size()))
        return QString();
    return QString::fromUtf16(kMonthNames[std::size_t(month - 1)]);
}

QStringList FillMonthNames(int dateStyle)
{
    QStringList names;
    if (dateStyle != kShortMonthStyle && dateStyle != kLongMonthStyle)
        return names;
    for (const char16_t* month : kMonthNames) {
        const QString name = QString::fromUtf16(month);
        if (dateStyle == kShortMonthStyle)
            names << name.left(3) + u' ';
        else
            names << u' ' + name;
    }
    return names;
}

} // namespace clock_common
