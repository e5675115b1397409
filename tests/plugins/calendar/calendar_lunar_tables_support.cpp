#include "tests/plugins/calendar/calendar_lunar_tables_support.h"

#include "calendar/lunar_calendar.h"

#include <array>
#include <map>
#include <vector>

namespace calendarref {

namespace {

const std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<int, 12> kMonthStarts = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const std::array<int, 51> kLeapMonths = {0, 4, 0, 0, 2, 0, 7, 0, 0, 5, 0, 0, 4, 0, 9, 0, 0,
                                         6, 0, 0, 4, 0, 0, 2, 0, 6, 0, 0, 5, 0, 0, 3, 0, 11,
                                         0, 0, 6, 0, 0, 5, 0, 0, 2, 0, 7, 0, 0, 5, 0, 0, 3};
// 2013 is 0xAB5 and 2025 0xEA5: the months the lunar calendar has (the Dragon Boat Festival of
// 2013 on 12 June, the fourth month of 2025 from 28 April); 0xAAD and 0xEA9 would put months of
// those years a day off.
const std::array<int, 51> kMonthBits = {
    0x693,  0x152B, 0x52B, 0xA5B,  0x155A, 0x56A, 0x1B55, 0xBA4, 0xB49, 0x1A93, 0xA95,
    0x52D,  0xAAD,  0xAB5, 0x15AA, 0x5D2,  0xDA5, 0x1D4A, 0xD4A, 0xC95, 0x152E, 0x556,
    0xAB5,  0x15B2, 0x6D2, 0xEA5,  0x725,  0x64B, 0xC97,  0xCAB, 0x55A, 0xAD6,  0xB69,
    0x1752, 0xB52,  0xB25, 0x1A4B, 0xA4B,  0x4AB, 0x55B,  0x5AD, 0xB6A, 0x1B52, 0xD92,
    0x1D25, 0xD25,  0xA55, 0x14AD, 0x4B6,  0x5B5, 0xDAA};
// The solar-term rows the calendar states literally; the other years come from the calendar
// library, whose rows the preview's countdown uses too. White Dew of 2050 falls on 7 September
// (0x78), a day before a table copied with 0x88 would put it.
const std::map<int, std::array<int, 12>> kStatedTermRows = {
    {2000, {0x66, 0x44, 0x55, 0x45, 0x56, 0x56, 0x77, 0x78, 0x78, 0x88, 0x77, 0x76}},
    {2001, {0x55, 0x43, 0x55, 0x55, 0x56, 0x56, 0x78, 0x78, 0x78, 0x88, 0x77, 0x77}},
    {2002, {0x55, 0x44, 0x66, 0x55, 0x66, 0x66, 0x78, 0x88, 0x88, 0x88, 0x77, 0x77}},
    {2026, {0x55, 0x43, 0x55, 0x55, 0x56, 0x56, 0x78, 0x78, 0x78, 0x88, 0x77, 0x77}},
    {2050, {0x55, 0x33, 0x55, 0x45, 0x56, 0x56, 0x77, 0x78, 0x78, 0x88, 0x77, 0x77}},
};

void appendTableWord(QByteArray& bytes, int value)
{
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
}

} // namespace

QByteArray lunarTableBlock()
{
    QByteArray block;
    block.append(char(0x05));
    block.append(char(0xC6));
    const auto appendTable = [&block](const auto& values) {
        appendTableWord(block, int(2 * values.size()));
        for (int value : values)
            appendTableWord(block, value);
    };
    appendTable(kMonthLengths);
    appendTable(kMonthStarts);
    appendTable(kLeapMonths);
    appendTable(kMonthBits);
    std::vector<int> termDays;
    for (int year = 2000; year <= 2050; ++year) {
        const auto stated = kStatedTermRows.find(year);
        for (int month = 0; month < 12; ++month)
            termDays.push_back(stated != kStatedTermRows.end()
                                   ? stated->second[std::size_t(month)]
                                   : SolarTermDays[std::size_t(year - 2000)][std::size_t(month)]);
    }
    appendTable(termDays);
    return block;
}

} // namespace calendarref
