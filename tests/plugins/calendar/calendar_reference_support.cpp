#include "tests/plugins/calendar/calendar_reference_support.h"

#include "tests/plugins/calendar/clock_project_support.h"

#include "calendar/lunar_calendar.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace calendarref {

namespace {

using clockproject::bigEndian16;
using clockproject::bigEndian32;
using clockproject::hasInk;
using clockproject::planeBytes;

constexpr int kRecordSize = 544;
constexpr int kNameUnits = 260;
constexpr int kHeaderLength = 50;
constexpr int kCalendarGlyphs = 82;
constexpr int kTableEntry = 12;
constexpr int kItemFestivals = 50;
constexpr int kHorizonDays = 1000;

// The glyphs every calendar text is written with, by index.
const QString kSimplified = QStringLiteral(
    "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥鼠牛虎兔龙蛇马羊猴鸡狗猪正一二三四五六七八九十"
    "腊初廿年月日闰距天冬春夏秋立雨水惊蛰分清明谷小大满芒种至暑处白露寒霜降雪今");
const QString kTraditional = QStringLiteral(
    "甲乙丙丁戊己庚辛壬癸子醜寅卯辰巳午未申酉戌亥鼠牛虎兔龍蛇馬羊猴雞狗豬正一二三四五六七八九十"
    "臘初廿年月日閏距天冬春夏秋立雨水驚蟄分清明谷小大滿芒種至暑處白露寒霜降雪今");

enum Glyph : int {
    kStems = 0,
    kBranches = 10,
    kAnimals = 22,
    kFirstMonth = 34, // 正
    kTen = 44,
    kTwelfthMonth = 45, // 腊
    kDayTens = 46,      // 初
    kTwenty = 47,       // 廿
    kYear = 48,
    kMonth = 49,
    kDayWord = 50,
    kLeap = 51,
    kUntil = 52,
    kDays = 53,
    kEleventhMonth = 54, // 冬
    kToday = 81,
};

// The two glyphs of each solar term, 0 = 小寒.
const std::array<std::array<int, 2>, 24> kTermGlyphs = {{
    {67, 77}, {68, 77}, {58, 55}, {59, 60}, {61, 62}, {55, 63}, {64, 65}, {66, 59},
    {58, 56}, {67, 69}, {70, 71}, {56, 72}, {67, 73}, {68, 73}, {58, 57}, {74, 73},
    {75, 76}, {57, 63}, {77, 76}, {78, 79}, {58, 54}, {67, 80}, {68, 80}, {54, 72},
}};

struct BuiltIn
{
    const char* name;
    int dayType;
    int month;
    int day;
};
const BuiltIn kBuiltIns[] = {
    {"春节", 0, 1, 1},    {"元宵节", 0, 1, 15}, {"端午节", 0, 5, 5},   {"七夕", 0, 7, 7},
    {"中秋节", 0, 8, 15}, {"重阳节", 0, 9, 9},  {"腊八节", 0, 12, 8},  {"元旦", 1, 1, 1},
    {"情人节", 1, 2, 14}, {"妇女节", 1, 3, 8},  {"植树节", 1, 3, 12},  {"愚人节", 1, 4, 1},
    {"劳动节", 1, 5, 1},  {"青年节", 1, 5, 4},  {"建党节", 1, 7, 1},   {"建军节", 1, 8, 1},
    {"教师节", 1, 9, 10}, {"国庆节", 1, 10, 1}, {"光棍节", 1, 11, 11}, {"圣诞节", 1, 12, 25},
};

const char16_t* const kOwnFestivalName = u"自定义节日";

void append16(QByteArray& bytes, int value)
{
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
}

void appendLittle32(QByteArray& bytes, qint32 value)
{
    const quint32 bits = quint32(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((bits >> shift) & 0xFF));
}

qint32 readLittle32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

// The first index where two arrays differ; -1 when they are the same.
qsizetype firstDifference(const QByteArray& got, const QByteArray& expected)
{
    const qsizetype common = std::min(got.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (got[i] != expected[i])
            return i;
    }
    return got.size() == expected.size() ? -1 : common;
}

// --- Texts ---

QString glyphs(std::initializer_list<int> indices, bool traditional)
{
    const QString& set = traditional ? kTraditional : kSimplified;
    QString text;
    for (int index : indices)
        text += set[index];
    return text;
}

std::optional<QString> yearText(const CalendarDate& today, bool traditional)
{
    int stem = 0;
    int branch = 0;
    int zodiac = 0;
    if (GetYearGanzhi(today.year, today.month, today.day, stem, branch, zodiac) != 0)
        return std::nullopt;
    return glyphs({kStems + stem, kBranches + branch, kAnimals + zodiac, kYear}, traditional);
}

int monthGlyph(int month)
{
    if (month == 1)
        return kFirstMonth;
    if (month == 11)
        return kEleventhMonth;
    if (month == 12)
        return kTwelfthMonth;
    return kFirstMonth + month;
}

QString dayGlyphs(int day, bool traditional)
{
    if (day <= 10)
        return glyphs({kDayTens, kFirstMonth + day}, traditional);
    if (day < 20)
        return glyphs({kTen, kFirstMonth + day % 10}, traditional);
    if (day == 20)
        return glyphs({kTwenty, kTen}, traditional); // 廿十, not 二十
    if (day < 30)
        return glyphs({kTwenty, kFirstMonth + day % 10}, traditional);
    return glyphs({kFirstMonth + 3, kTen}, traditional);
}

std::optional<QString> lunarText(const CalendarDate& today, bool traditional)
{
    CalendarDate lunar = today;
    if (SolarToLunar(lunar) != 0)
        return std::nullopt;
    const int leap = GetLeapMonth(lunar.year);
    QString text;
    int month = lunar.month;
    if (leap != 0 && lunar.month == leap + 1) {
        text += glyphs({kLeap}, traditional);
        month = leap;
    } else if (leap != 0 && lunar.month > leap + 1) {
        month = lunar.month - 1;
    }
    return text + glyphs({monthGlyph(month), kMonth}, traditional) +
           dayGlyphs(lunar.day, traditional);
}

std::optional<QString> termText(const CalendarDate& today, bool traditional)
{
    int index = 0;
    int days = 0;
    if (GetNextSolarTerm(today.year, today.month, today.day, index, days) != 0)
        return std::nullopt;
    const auto& term = kTermGlyphs[std::size_t(index)];
    if (days == 0)
        return glyphs({kToday, kDayWord, term[0], term[1]}, traditional);
    return glyphs({kUntil, term[0], term[1]}, traditional) + QString::number(days) +
           glyphs({kDays}, traditional);
}

// The Gregorian date of a festival in `year` (the lunar year for a lunar festival); none when the
// calendar cannot convert it.
std::optional<CalendarDate> festivalDate(const Festival& festival, int year)
{
    if (festival.dayType != 0)
        return CalendarDate{year, festival.month, festival.day};
    const int leap = GetLeapMonth(year);
    const int sequential = leap != 0 && leap < festival.month ? festival.month + 1 : festival.month;
    CalendarDate date{year, sequential, festival.day};
    if (LunarToSolar(date) != 0)
        return std::nullopt;
    return date;
}

// Days from `today` to the festival's next day on or after it; none when it cannot be dated.
std::optional<int> daysUntil(const Festival& festival, const CalendarDate& today,
                             const CalendarDate& lunarToday)
{
    int year = festival.dayType == 0 ? lunarToday.year : today.year;
    for (int tries = 0; tries < 3; ++tries, ++year) {
        const std::optional<CalendarDate> date = festivalDate(festival, year);
        if (!date)
            return std::nullopt;
        const int days =
            GetDaysBetween(date->year, date->month, date->day, today.year, today.month, today.day);
        if (days >= 0)
            return days;
    }
    return std::nullopt;
}

std::optional<QString> festivalText(std::span<const CalendarHoliday> holidays,
                                    const CalendarDate& today, bool traditional)
{
    CalendarDate lunarToday = today;
    if (holidays.empty() || SolarToLunar(lunarToday) != 0)
        return std::nullopt;
    int best = kHorizonDays;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const std::optional<int> days = daysUntil(festivalOf(holidays[i]), today, lunarToday);
        if (days && *days < best) {
            best = *days;
            shown = i;
        }
    }
    const QString name = festivalOf(holidays[shown]).name;
    if (best == 0)
        return glyphs({kToday, kDayWord}, traditional) + name;
    return glyphs({kUntil}, traditional) + name + QString::number(best) +
           glyphs({kDays}, traditional);
}

// --- The festival list ---

struct Row
{
    Festival festival;
    bool ticked = false;
};

std::vector<Row> loadRows(const std::optional<QByteArray>& list)
{
    std::vector<Festival> festivals = list ? decodeFestivals(*list) : std::vector<Festival>{};
    if (festivals.size() < 20)
        festivals = builtInFestivals();
    std::vector<Row> rows;
    for (const Festival& festival : festivals)
        rows.push_back({festival, false});
    return rows;
}

bool carriesNumber(const std::vector<Row>& rows, int number)
{
    return std::any_of(rows.begin(), rows.end(),
                       [number](const Row& row) { return row.festival.number == number; });
}

void addOwnRows(std::vector<Row>& rows, int count)
{
    for (int i = 0; i < count; ++i) {
        int number = int(rows.size()) + 1;
        while (carriesNumber(rows, number))
            ++number;
        rows.push_back({{number, 1, QString::fromUtf16(kOwnFestivalName), 0, 8, 8, 0}, false});
    }
}

// Own rows among `numbers` go; the rest are numbered 1..n in the order of their old numbers.
void deleteOwnRows(std::vector<Row>& rows, const std::vector<int>& numbers)
{
    std::erase_if(rows, [&numbers](const Row& row) {
        return row.festival.type == 1 &&
               std::find(numbers.begin(), numbers.end(), row.festival.number) != numbers.end();
    });
    std::vector<int> order;
    for (const Row& row : rows)
        order.push_back(row.festival.number);
    std::sort(order.begin(), order.end());
    for (Row& row : rows)
        row.festival.number =
            int(std::lower_bound(order.begin(), order.end(), row.festival.number) - order.begin()) +
            1;
}

Row* rowNumbered(std::vector<Row>& rows, int number)
{
    return number >= 1 && number <= int(rows.size()) ? &rows[std::size_t(number - 1)] : nullptr;
}

int largestColour(int colourType)
{
    return colourType == 0 ? 0 : colourType == 1 ? 2 : 7;
}

std::vector<Festival> tickedFestivals(const std::vector<Row>& rows)
{
    std::vector<Festival> ticked;
    for (const Row& row : rows) {
        if (row.ticked)
            ticked.push_back(row.festival);
    }
    return ticked;
}

std::vector<Festival> itemArray(const std::vector<Row>& rows)
{
    std::vector<Festival> ticked = tickedFestivals(rows);
    if (ticked.size() > kItemFestivals)
        ticked.resize(kItemFestivals);
    return ticked;
}

// The groups of festivals on one date, two or more each, in the order of their first member.
std::vector<std::vector<Festival>> sameDateGroups(const std::vector<Festival>& festivals)
{
    std::vector<std::vector<Festival>> groups;
    for (const Festival& festival : festivals) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return g.front().dayType == festival.dayType && g.front().month == festival.month &&
                   g.front().day == festival.day;
        });
        if (group == groups.end())
            groups.push_back({festival});
        else
            group->push_back(festival);
    }
    std::erase_if(groups, [](const auto& g) { return g.size() < 2; });
    return groups;
}

QString numberList(const std::vector<Festival>& festivals)
{
    QStringList numbers;
    for (const Festival& festival : festivals)
        numbers << QString::number(festival.number);
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(u',');
}

} // namespace

// --- Festival records ---

QByteArray encodeFestival(const Festival& f)
{
    QByteArray bytes;
    appendLittle32(bytes, f.number);
    appendLittle32(bytes, f.type);
    for (int unit = 0; unit < kNameUnits; ++unit) {
        const char16_t c =
            unit < f.name.size() && unit < kNameUnits - 1 ? f.name[unit].unicode() : 0;
        bytes.append(char(c & 0xFF));
        bytes.append(char(c >> 8));
    }
    appendLittle32(bytes, f.dayType);
    appendLittle32(bytes, f.month);
    appendLittle32(bytes, f.day);
    appendLittle32(bytes, f.colour);
    return bytes;
}

Festival decodeFestival(const QByteArray& bytes, qsizetype at)
{
    Festival f;
    f.number = readLittle32(bytes, at);
    f.type = readLittle32(bytes, at + 4);
    for (int unit = 0; unit < kNameUnits; ++unit) {
        const char16_t c = qFromLittleEndian<quint16>(bytes.constData() + at + 8 + 2 * unit);
        if (c == 0)
            break;
        f.name += QChar(c);
    }
    f.dayType = readLittle32(bytes, at + 528);
    f.month = readLittle32(bytes, at + 532);
    f.day = readLittle32(bytes, at + 536);
    f.colour = readLittle32(bytes, at + 540);
    return f;
}

CalendarHoliday holidayOf(const Festival& festival)
{
    const QByteArray bytes = encodeFestival(festival);
    CalendarHoliday holiday;
    std::memcpy(holiday.bytes, bytes.constData(), sizeof holiday.bytes);
    return holiday;
}

Festival festivalOf(const CalendarHoliday& holiday)
{
    return decodeFestival(
        QByteArray(reinterpret_cast<const char*>(holiday.bytes), sizeof holiday.bytes));
}

std::vector<Festival> decodeFestivals(const QByteArray& bytes)
{
    std::vector<Festival> festivals;
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        festivals.push_back(decodeFestival(bytes, at));
    return festivals;
}

QByteArray encodeFestivals(const std::vector<Festival>& festivals)
{
    QByteArray bytes;
    for (const Festival& festival : festivals)
        bytes += encodeFestival(festival);
    return bytes;
}

std::vector<Festival> builtInFestivals()
{
    std::vector<Festival> festivals;
    int number = 1;
    for (const BuiltIn& b : kBuiltIns)
        festivals.push_back({number++, 0, QString::fromUtf8(b.name), b.dayType, b.month, b.day, 0});
    return festivals;
}

// --- Texts ---

QStringList calendarTextLines(const CalendarItemParams& item,
                              std::span<const CalendarHoliday> holidays, const CalendarDate& today)
{
    const bool traditional = item.nLanguage == 1;
    QStringList lines;
    if (item.useText && !item.text.isEmpty())
        lines << QStringLiteral("fixed ") + item.text;
    if (item.useStemsAndBranches) {
        if (const auto text = yearText(today, traditional))
            lines << QStringLiteral("year ") + *text;
    }
    if (item.useLunarDate) {
        if (const auto text = lunarText(today, traditional))
            lines << QStringLiteral("lunar ") + *text;
    }
    if (item.useSolarTerm) {
        if (const auto text = termText(today, traditional))
            lines << QStringLiteral("term ") + *text;
    }
    if (item.useFestivals) {
        if (const auto text = festivalText(holidays, today, traditional))
            lines << QStringLiteral("festival ") + *text;
    }
    return lines;
}

// --- The festival dialog's save ---

FestivalEditResult editFestivals(const FestivalEdit& edit)
{
    std::vector<Row> rows = loadRows(edit.list);
    addOwnRows(rows, edit.add);
    deleteOwnRows(rows, edit.deleted);
    for (Row& row : rows)
        row.ticked = edit.tickAll;
    for (int number : edit.ticked) {
        if (Row* row = rowNumbered(rows, number))
            row->ticked = true;
    }
    for (const auto& [number, colour] : edit.colours) {
        if (Row* row = rowNumbered(rows, number))
            row->festival.colour = colour;
    }
    for (Row& row : rows) {
        if (row.festival.colour < 0 || row.festival.colour > largestColour(edit.colourType))
            row.festival.colour = 0;
    }

    FestivalEditResult result;
    const auto groups = sameDateGroups(itemArray(rows));
    for (const auto& group : groups) {
        QStringList members;
        for (const Festival& festival : group)
            members << edit.festivalText + QString::number(festival.number);
        result.lines << members.join(QStringLiteral("、"));
        for (std::size_t later = 1; later < group.size(); ++later) {
            if (Row* row = rowNumbered(rows, group[later].number))
                row->ticked = false;
        }
    }
    if (!groups.empty())
        result.lines << edit.sameDateNote;
    const std::size_t stillTicked = tickedFestivals(rows).size();
    if (stillTicked > kItemFestivals)
        result.lines << QStringLiteral("cut %1 %2").arg(stillTicked).arg(kItemFestivals);

    const std::vector<Festival> item = itemArray(rows);
    result.lines << QStringLiteral("item ") + numberList(item);
    result.lines << QStringLiteral("list %1").arg(rows.size());
    std::vector<Festival> all;
    for (const Row& row : rows)
        all.push_back(row.festival);
    result.list = encodeFestivals(all);
    result.item = encodeFestivals(item);
    return result;
}

// --- Send data ---

QByteArray headerStart(const CalendarItemParams& item, int festivalCount, int colourType,
                       bool swapBlueGreen)
{
    QByteArray header;
    header.append(char(item.nShowType));
    for (int code :
         {item.nStemsAndBranchesColor, item.nLunarDateColor, item.nSolarTermColor, item.nTextColor})
        header.append(char(sentColour(code, colourType, swapBlueGreen)));
    for (int flag : {item.useStemsAndBranches, item.useLunarDate, item.useText, item.useSolarTerm})
        header.append(char(flag));
    header.append(char(item.useFestivals ? festivalCount : 0));
    return header;
}

namespace {

// Checks the festival table at `at` and its name planes; returns where the planes end.
qsizetype checkFestivalTable(const QByteArray& sent, qsizetype at,
                             std::span<const CalendarHoliday> holidays, int height, int colourType,
                             bool swapBlueGreen, std::vector<std::string>& faults)
{
    qsizetype plane = at + kTableEntry * qsizetype(holidays.size());
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const Festival festival = festivalOf(holidays[i]);
        const qsizetype entry = at + kTableEntry * qsizetype(i);
        const std::string what = "festival " + std::to_string(i + 1);
        if (entry + kTableEntry > sent.size()) {
            faults.push_back(what + ": the table runs past the data");
            return plane;
        }
        const int width = bigEndian16(sent, entry + 2);
        QByteArray expected;
        expected.append(char(sentColour(festival.colour, colourType, swapBlueGreen)));
        expected.append(char(festival.dayType));
        append16(expected, width);
        append16(expected, festival.month);
        append16(expected, festival.day);
        expected.append(char((plane >> 24) & 0xFF));
        expected.append(char((plane >> 16) & 0xFF));
        expected.append(char((plane >> 8) & 0xFF));
        expected.append(char(plane & 0xFF));
        if (sent.mid(entry, kTableEntry) != expected)
            faults.push_back(what + ": entry " + hex(sent.mid(entry, kTableEntry)) + ", expected " +
                             hex(expected));
        if ((width == 0) != festival.name.isEmpty())
            faults.push_back(what + ": name width " + std::to_string(width));
        const qsizetype length = festival.name.isEmpty() ? 0 : planeBytes(width, height);
        if (length > 0 && plane + length <= sent.size() && !hasInk(sent, plane, length))
            faults.push_back(what + ": the name has no ink");
        plane += length;
    }
    return plane;
}

// With an underlined font every plane ends in a solid row.
void checkUnderline(const QByteArray& sent, qsizetype at, int count, int width, int height,
                    const std::string& what, std::vector<std::string>& faults)
{
    const qsizetype rowBytes = (width + 7) / 8;
    for (int k = 0; k < count; ++k) {
        const qsizetype lastRow = at + planeBytes(width, height) * (k + 1) - rowBytes;
        if (sent.mid(lastRow, rowBytes) != QByteArray(rowBytes, char(0xFF))) {
            faults.push_back(what + " " + std::to_string(k) + " has no solid bottom row");
            return;
        }
    }
}

} // namespace

std::vector<std::string> sendDataFaults(const QByteArray& sent, const CalendarItemParams& item,
                                        std::span<const CalendarHoliday> holidays, int colourType,
                                        bool swapBlueGreen)
{
    std::vector<std::string> faults;
    if (sent.size() < kHeaderLength)
        return {"only " + std::to_string(sent.size()) + " bytes"};
    const QByteArray start = headerStart(item, int(holidays.size()), colourType, swapBlueGreen);
    if (sent.left(start.size()) != start)
        faults.push_back("bytes 0-9 are " + hex(sent.left(start.size())) + ", expected " +
                         hex(start));
    if (sent.mid(38, 12) != QByteArray(12, '\0'))
        faults.push_back("bytes 38-49 are " + hex(sent.mid(38, 12)));

    const int cellWidth = bigEndian16(sent, 10);
    const int digitWidth = bigEndian16(sent, 12);
    const int textWidth = bigEndian16(sent, 14);
    const int height = bigEndian16(sent, 16);
    const bool text = !item.text.isEmpty();
    if (cellWidth < 1 || digitWidth < 1 || height < 1 || (textWidth == 0) == text)
        faults.push_back("cells " + std::to_string(cellWidth) + ", digits " +
                         std::to_string(digitWidth) + ", text " + std::to_string(textWidth) +
                         ", height " + std::to_string(height));

    const qsizetype glyphPlane = planeBytes(cellWidth, height);
    const qsizetype digitPlane = planeBytes(digitWidth, height);
    const qsizetype digits = kHeaderLength + kCalendarGlyphs * glyphPlane;
    const qsizetype textAt = digits + 10 * digitPlane;
    const qsizetype festivals = textAt + (text ? planeBytes(textWidth, height) : 0);
    const struct
    {
        const char* what;
        qsizetype at;
        quint32 expected;
    } offsets[] = {{"glyph block", 18, kHeaderLength},
                   {"digit block", 22, quint32(digits)},
                   {"fixed text", 26, text ? quint32(textAt) : 0u},
                   {"festival table", 30, quint32(festivals)}};
    for (const auto& offset : offsets) {
        if (bigEndian32(sent, offset.at) != offset.expected)
            faults.push_back(std::string("the ") + offset.what + " is at " +
                             std::to_string(bigEndian32(sent, offset.at)) + ", expected " +
                             std::to_string(offset.expected));
    }
    if (!faults.empty() || festivals > sent.size())
        return faults;

    const qsizetype lunar =
        checkFestivalTable(sent, festivals, holidays, height, colourType, swapBlueGreen, faults);
    if (bigEndian32(sent, 34) != quint32(lunar))
        faults.push_back("the lunar tables are at " + std::to_string(bigEndian32(sent, 34)) +
                         ", expected " + std::to_string(lunar));
    const QByteArray block = lunarTableBlock();
    if (sent.size() != lunar + block.size())
        faults.push_back("length " + std::to_string(sent.size()) + ", expected " +
                         std::to_string(lunar + block.size()));
    else if (const qsizetype at = firstDifference(sent.mid(lunar), block); at >= 0)
        faults.push_back("the lunar tables differ from byte " + std::to_string(at) + ": " +
                         hex(sent.mid(lunar + at, 8)) + ", expected " + hex(block.mid(at, 8)));

    for (int k = 0; k < kCalendarGlyphs; ++k) {
        if (!hasInk(sent, kHeaderLength + k * glyphPlane, glyphPlane))
            faults.push_back("calendar glyph " + std::to_string(k) + " has no ink");
    }
    for (int k = 0; k < 10; ++k) {
        if (!hasInk(sent, digits + k * digitPlane, digitPlane))
            faults.push_back("digit " + std::to_string(k) + " has no ink");
    }
    if (text && !item.text.trimmed().isEmpty() &&
        !hasInk(sent, textAt, planeBytes(textWidth, height)))
        faults.push_back("the fixed text has no ink");
    if (item.bUnderline) {
        checkUnderline(sent, kHeaderLength, kCalendarGlyphs, cellWidth, height, "calendar glyph",
                       faults);
        checkUnderline(sent, digits, 10, digitWidth, height, "digit", faults);
    }
    return faults;
}

} // namespace calendarref
