// Arbitrary bytes as jieriConfig.bin, then the countdown over the festivals read; and the same
// bytes as a calendar area's holiday file, a run of the same records. What must hold besides "no
// crash, no hang":
//   - the list holds whole records only: the built-ins below 20 records, else one record per
//     544 bytes up to the cap, each encoding back to its bytes;
//   - the festival shown lies in the list, within 0-1000 days, and has a date exactly when it is
//     nearer than 1000 days, that many days after today;
//   - the holiday file gives its whole records up to the area's 50, byte for byte, and leaves the
//     rest of the area's table empty.

#include "calendar/festival.h"
#include "calendar/festival_countdown.h"
#include "model/area/festival_file.h"
#include "platform/app_folders.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void checkList(const QByteArray& bytes, const FestivalList& list)
{
    const qsizetype whole = bytes.size() / kFestivalRecordSize;
    check(list.builtIn == (whole < kBuiltInFestivalCount), "built-in list chosen wrongly");
    if (list.builtIn) {
        check(list.festivals == BuiltInFestivals(), "not the built-in list");
        return;
    }
    check(static_cast<qsizetype>(list.festivals.size()) == whole, "not one record per piece");
    for (std::size_t i = 0; i < list.festivals.size(); ++i) {
        const QByteArray piece = bytes.mid(qsizetype(i) * kFestivalRecordSize, kFestivalRecordSize);
        check(EncodeFestivalRecord(list.festivals[i]) == piece, "record does not encode back");
        check(FestivalName(list.festivals[i]).size() <= kFestivalNameUnits, "name overran");
    }
}

void checkCountdown(const CalendarDate& today, const std::vector<FestivalRecord>& festivals)
{
    const auto shown = FindShownFestival(today, festivals);
    check(shown.has_value(), "no festival for a date with a lunar date");
    check(shown->index >= 0 && std::size_t(shown->index) < festivals.size(), "index outside");
    check(shown->days >= 0 && shown->days <= kFestivalHorizonDays, "days outside 0-1000");
    check(shown->date.has_value() == (shown->days < kFestivalHorizonDays), "date without days");
    if (shown->date) {
        const CalendarDate& d = *shown->date;
        check(GetDaysBetween(d.year, d.month, d.day, today.year, today.month, today.day) ==
                  shown->days,
              "days do not reach the date");
    }
}

// The holidays live in the per-user data folder, which the target keeps in its memory folder.
QString holidayFolder()
{
    static const QString folder = [] {
        qputenv("XDG_DATA_HOME", fuzzMemoryFolder().path().toLocal8Bit());
        return GetHolidayFolder();
    }();
    return folder;
}

void checkHolidayFile(const QByteArray& bytes)
{
    QFile file(holidayFolder() + QStringLiteral("/s_p_a.bin"));
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size(),
          "cannot write the holiday file");
    file.close();
    const auto table = std::make_unique<CalendarHoliday[]>(kCalendarHolidayCount);
    std::memset(static_cast<void*>(table.get()), 0xEE,
                sizeof(CalendarHoliday) * kCalendarHolidayCount);
    FestivalFile holidays;
    // A path written on another machine finds the file by its name.
    const int count = holidays.read(QStringLiteral("C:\\Jieri\\s_p_a.bin"), table.get());
    const qsizetype whole =
        std::min<qsizetype>(bytes.size() / kFestivalRecordSize, kCalendarHolidayCount);
    check(count == whole, "not the file's whole records");
    QByteArray expected = bytes.left(whole * kFestivalRecordSize);
    expected.resize(qsizetype(sizeof(CalendarHoliday)) * kCalendarHolidayCount, '\0');
    check(std::memcmp(table.get(), expected.constData(), std::size_t(expected.size())) == 0,
          "the table is not the file's records followed by empty ones");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FestivalList list = ParseFestivalList(bytes);
    checkList(bytes, list);
    // The list against a few days spread over the lunar tables, one picked by the input.
    const int pick = size > 0 ? data[0] : 0;
    const CalendarDate days[] = {
        {2001, 1, 1}, {2023, 3, 22}, {2033, 12, 22}, {2050, 12, 31}, {2001 + pick % 50, 2, 28}};
    for (const CalendarDate& today : days)
        checkCountdown(today, list.festivals);
    checkHolidayFile(bytes);
    return 0;
}
