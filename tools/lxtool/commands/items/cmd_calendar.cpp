// The calendar conversions day by day, for checks from outside: lunar dates, solar terms and the
// stem-branch year, Persian dates, the festival countdown, and the lunar tables sent to the
// controller.

#include "tools/lxtool/support/command_registry.h"

#include "calendar/calendar_glyphs.h"
#include "calendar/festival_countdown.h"
#include "calendar/lunar_calendar.h"
#include "calendar/lunar_table_block.h"
#include "calendar/persian_date.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>

namespace {

// A Gregorian 400-year cycle of output lines at most.
constexpr qint64 kMaxRangeDays = 146097;
const QString kFailed = QStringLiteral("-");

struct DateRange
{
    QDate from;
    QDate to;
};

std::optional<QDate> parseDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// FROM and TO from the first two arguments; nullopt (after a message) when either is not a date,
// FROM lies after TO, or the range is too long.
std::optional<DateRange> parseRange(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const auto from = parseDate(arguments[0]);
    const auto to = parseDate(arguments[1]);
    if (!from || !to) {
        lxtool::err() << "lxtool: dates are written YYYY-MM-DD\n";
        return std::nullopt;
    }
    if (*from > *to || from->daysTo(*to) >= kMaxRangeDays) {
        lxtool::err() << "lxtool: FROM must not lie after TO, and the range is at most "
                      << kMaxRangeDays << " days\n";
        return std::nullopt;
    }
    return DateRange{*from, *to};
}

CalendarDate toCalendarDate(const QDate& date)
{
    return {date.year(), date.month(), date.day()};
}

QString number(bool ok, int value)
{
    return ok ? QString::number(value) : kFailed;
}

QString glyphList(bool ok, const GlyphSequence& glyphs, int count)
{
    if (!ok)
        return kFailed;
    QStringList indices;
    for (int i = 0; i < count; ++i)
        indices << QString::number(glyphs[i]);
    return indices.join(u',');
}

QStringList lunarFields(const CalendarDate& gregorian)
{
    CalendarDate lunar = gregorian;
    const bool converted = SolarToLunar(lunar) == 0;
    const WrittenLunarMonth written = GetWrittenLunarMonth(lunar.year, lunar.month);
    return {number(converted, lunar.year),
            number(converted, lunar.month),
            number(converted, lunar.day),
            number(converted, written.leap ? 1 : 0),
            number(converted, written.month),
            number(converted, GetLeapMonth(lunar.year)),
            number(converted, GetLunarMonthDays(lunar.year, lunar.month))};
}

QStringList termAndGlyphFields(const CalendarDate& date)
{
    int stem = 0, branch = 0, zodiac = 0;
    const bool ganzhi = GetYearGanzhi(date.year, date.month, date.day, stem, branch, zodiac) == 0;
    int termIndex = 0, termDays = 0;
    const bool term = GetNextSolarTerm(date.year, date.month, date.day, termIndex, termDays) == 0;
    GlyphSequence yearGlyphs{}, dateGlyphs{}, termGlyphs{};
    int yearCount = 0, dateCount = 0, termCount = 0, glyphDays = 0;
    const bool yearOk = BuildYearGlyphs(date, yearGlyphs, yearCount) == 0;
    const bool dateOk = BuildLunarDateGlyphs(date, dateGlyphs, dateCount) == 0;
    const bool termOk = BuildSolarTermGlyphs(date, termGlyphs, termCount, glyphDays) == 0;
    return {number(ganzhi, stem),
            number(ganzhi, branch),
            number(ganzhi, zodiac),
            number(term, termIndex),
            number(term, termDays),
            number(term, termDays == 0 ? termIndex : -1),
            glyphList(yearOk, yearGlyphs, yearCount),
            glyphList(dateOk, dateGlyphs, dateCount),
            glyphList(termOk, termGlyphs, termCount)};
}

// Own festivals given as TYPE/MONTH/DAY; nullopt when one is malformed.
std::optional<std::vector<FestivalRecord>> parseFestivals(const QStringList& texts)
{
    std::vector<FestivalRecord> festivals;
    for (const QString& text : texts) {
        const QStringList parts = text.split(u'/');
        bool ok[3] = {false, false, false};
        FestivalRecord festival;
        if (parts.size() == 3) {
            festival.dayType = parts[0].toInt(&ok[0]);
            festival.month = parts[1].toInt(&ok[1]);
            festival.day = parts[2].toInt(&ok[2]);
        }
        if (!ok[0] || !ok[1] || !ok[2]) {
            lxtool::err() << "lxtool: a festival is written TYPE/MONTH/DAY: " << text << '\n';
            return std::nullopt;
        }
        festival.number = static_cast<std::int32_t>(festivals.size() + 1);
        festival.type = static_cast<std::int32_t>(FestivalKind::Own);
        festivals.push_back(festival);
    }
    return festivals;
}

QString festivalLine(const CalendarDate& today, std::span<const FestivalRecord> festivals)
{
    const auto shown = FindShownFestival(today, festivals);
    if (!shown)
        return QStringLiteral("- - -");
    const QString date =
        shown->date
            ? QDate(shown->date->year, shown->date->month, shown->date->day).toString(Qt::ISODate)
            : kFailed;
    return QStringLiteral("%1 %2 %3").arg(shown->index + 1).arg(shown->days).arg(date);
}

} // namespace

LXTOOL_COMMAND(printLunarRange, "lunar-range", "FROM TO", "",
               "per day: lunar date, leap month, stem-branch year, next solar term, glyphs")
{
    const auto range = arguments.size() == 2 ? parseRange(arguments) : std::nullopt;
    if (!range)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("lunar-range")));
    for (QDate day = range->from; day <= range->to; day = day.addDays(1)) {
        const CalendarDate date = toCalendarDate(day);
        lxtool::out() << (QStringList{day.toString(Qt::ISODate)} + lunarFields(date) +
                          termAndGlyphFields(date))
                             .join(u' ')
                      << '\n';
    }
    return 0;
}

LXTOOL_COMMAND(printPersianRange, "persian-range", "FROM TO", "",
               "per day: the Persian year, month and day the clocks show")
{
    const auto range = arguments.size() == 2 ? parseRange(arguments) : std::nullopt;
    if (!range)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("persian-range")));
    for (QDate day = range->from; day <= range->to; day = day.addDays(1)) {
        const auto persian = GregorianToPersian(toCalendarDate(day));
        lxtool::out() << day.toString(Qt::ISODate) << ' ' << persian->year << ' ' << persian->month
                      << ' ' << persian->day << ' ' << persian->year << '/' << persian->month << '/'
                      << persian->day << '\n';
    }
    return 0;
}

LXTOOL_COMMAND(printFestivalRange, "festival-range", "FROM TO [T/M/D ...]", "",
               "per day: the festival a calendar shows (1-based), days until it, its date")
{
    const auto range = parseRange(arguments);
    const auto own = parseFestivals(arguments.mid(2));
    if (!range || !own)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("festival-range")));
    const std::vector<FestivalRecord> festivals = own->empty() ? BuiltInFestivals() : *own;
    for (QDate day = range->from; day <= range->to; day = day.addDays(1)) {
        lxtool::out() << day.toString(Qt::ISODate) << ' '
                      << festivalLine(toCalendarDate(day), festivals) << '\n';
    }
    return 0;
}

LXTOOL_COMMAND(printLunarBlock, "lunar-block", "", "",
               "the 1488-byte lunar table block of the calendar's send data, in hex")
{
    if (!arguments.isEmpty())
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("lunar-block")));
    lxtool::out() << BuildLunarTableBlock().toHex() << '\n';
    return 0;
}
