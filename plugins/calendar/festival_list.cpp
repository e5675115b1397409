#include "plugins/calendar/festival_list.h"

#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/language_texts.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace {

constexpr int kNewFestivalMonth = 8;
constexpr int kNewFestivalDay = 8;

int itemFestivalCount(const CalendarItemParams& item)
{
    if (item.holidays == nullptr)
        return 0;
    return std::clamp<int>(item.holidayCount, 0, kMaxItemFestivals);
}

void storeItemFestivals(CalendarItemParams& item, std::span<const FestivalRecord> festivals)
{
    item.holidayCount = 0;
    if (item.holidays == nullptr)
        return;
    for (const FestivalRecord& festival : festivals) {
        const QByteArray bytes = EncodeFestivalRecord(festival);
        std::memcpy(item.holidays[item.holidayCount].bytes, bytes.constData(), bytes.size());
        ++item.holidayCount;
    }
}

void untickAllButFirst(std::vector<FestivalRow>& rows, const FestivalDateGroups& groups)
{
    // The rows themselves, not the rows their numbers name: a list file's numbers need not match
    // the positions of its rows.
    for (const std::vector<int>& group : groups) {
        for (std::size_t member = 1; member < group.size(); ++member)
            rows[std::size_t(group[member])].ticked = false;
    }
}

std::vector<FestivalRecord> tickedRecords(std::span<const FestivalRow> rows)
{
    std::vector<FestivalRecord> ticked;
    for (const FestivalRow& row : rows) {
        if (row.ticked)
            ticked.push_back(row.record);
    }
    return ticked;
}

QByteArray listFileBytes(std::span<const FestivalRow> rows)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(rows.size()) * kFestivalRecordSize);
    for (const FestivalRow& row : rows)
        bytes += EncodeFestivalRecord(row.record);
    return bytes;
}

FestivalRow ownFestival(std::int32_t number)
{
    FestivalRow row;
    row.record.number = number;
    row.record.type = std::int32_t(FestivalKind::Own);
    SetFestivalName(row.record, kNewFestivalName);
    row.record.dayType = std::int32_t(FestivalDayType::Lunar);
    row.record.month = kNewFestivalMonth;
    row.record.day = kNewFestivalDay;
    return row;
}

} // namespace

std::vector<FestivalRow> FestivalRowsOf(const FestivalList& list)
{
    std::vector<FestivalRow> rows;
    rows.reserve(list.festivals.size());
    for (const FestivalRecord& festival : list.festivals)
        rows.push_back({festival, false});
    return rows;
}

std::vector<FestivalRecord> ItemFestivalRecords(const CalendarItemParams& item)
{
    std::vector<FestivalRecord> festivals;
    const int count = itemFestivalCount(item);
    for (int i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const char*>(item.holidays[i].bytes);
        festivals.push_back(DecodeFestivalRecord(
            std::span<const char, kFestivalRecordSize>(bytes, kFestivalRecordSize)));
    }
    return festivals;
}

void TickItemFestivals(std::vector<FestivalRow>& rows, const CalendarItemParams& item)
{
    if (item.holdsDefaults != 0) {
        for (FestivalRow& row : rows)
            row.ticked = true;
        return;
    }
    const std::vector<FestivalRecord> festivals = ItemFestivalRecords(item);
    const std::size_t count = std::min(festivals.size(), rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t number = festivals[i].number;
        if (number < 1 || std::size_t(number) > rows.size())
            continue;
        FestivalRow& row = rows[std::size_t(number) - 1];
        row.ticked = true;
        row.record.colour = festivals[i].colour;
    }
}

int ShownFestivalColour(int colour, int colourType)
{
    return item_frame::ColorEntryFor(colour, colourType);
}

int AddOwnFestival(std::vector<FestivalRow>& rows)
{
    return AddOwnFestivals(rows, 1);
}

int AddOwnFestivals(std::vector<FestivalRow>& rows, int count)
{
    // A list file holds no more records than the reader takes back.
    count = std::min(count, kMaxFestivalFileRecords - int(rows.size()));
    if (count <= 0)
        return -1;
    std::vector<std::int32_t> used;
    used.reserve(rows.size());
    for (const FestivalRow& row : rows)
        used.push_back(row.record.number);
    std::sort(used.begin(), used.end());

    // Each row added moves the first candidate, the row count + 1, on by one, and every number
    // from there to the one just given is taken; so the search for the next free number goes on
    // from the last one given, and one pass over the numbers in use serves all the rows.
    const int first = int(rows.size());
    auto number = std::int32_t(rows.size() + 1);
    auto nextUsed = used.cbegin();
    for (int i = 0; i < count; ++i) {
        for (; nextUsed != used.cend() && *nextUsed <= number; ++nextUsed) {
            if (*nextUsed == number)
                ++number;
        }
        rows.push_back(ownFestival(number));
        ++number;
    }
    return first;
}

int DeleteOwnFestivals(std::vector<FestivalRow>& rows, std::span<const int> selected)
{
    std::set<int> doomed;
    for (int row : selected) {
        if (row >= 0 && std::size_t(row) < rows.size() &&
            rows[std::size_t(row)].record.type == std::int32_t(FestivalKind::Own))
            doomed.insert(row);
    }
    if (doomed.empty())
        return -1;
    for (auto row = doomed.rbegin(); row != doomed.rend(); ++row)
        rows.erase(rows.begin() + *row);

    // The rows stay where they are; their numbers become their ranks by old number.
    std::vector<std::size_t> byNumber(rows.size());
    std::iota(byNumber.begin(), byNumber.end(), std::size_t{0});
    std::stable_sort(byNumber.begin(), byNumber.end(), [&rows](std::size_t a, std::size_t b) {
        return rows[a].record.number < rows[b].record.number;
    });
    for (std::size_t rank = 0; rank < byNumber.size(); ++rank)
        rows[byNumber[rank]].record.number = std::int32_t(rank + 1);

    if (rows.empty())
        return -1;
    return std::min(*doomed.rbegin(), int(rows.size()) - 1);
}

FestivalDateGroups FindSameDateFestivals(std::span<const FestivalRow> rows)
{
    using Date = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
    std::map<Date, std::size_t> groupOfDate;
    FestivalDateGroups groups;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].ticked)
            continue;
        const FestivalRecord& festival = rows[i].record;
        const Date date{festival.dayType, festival.month, festival.day};
        const auto [found, isNew] = groupOfDate.try_emplace(date, groups.size());
        if (isNew)
            groups.emplace_back();
        groups[found->second].push_back(int(i));
    }
    std::erase_if(groups, [](const std::vector<int>& group) { return group.size() < 2; });
    return groups;
}

QString SameDateLines(std::span<const FestivalRow> rows, const FestivalDateGroups& groups,
                      const LanguageTexts& texts)
{
    const QString festival = texts.GetText(u"Festival");
    QString lines;
    for (const std::vector<int>& group : groups) {
        QStringList members;
        for (int row : group)
            members << festival + QString::number(rows[std::size_t(row)].record.number);
        lines += members.join(u"、") + u'\n';
    }
    return lines;
}

FestivalSaveResult SaveFestivalList(std::vector<FestivalRow>& rows, CalendarItemParams& item,
                                    int colourType, const QString& listPath)
{
    for (FestivalRow& row : rows)
        row.record.colour = ShownFestivalColour(row.record.colour, colourType);

    FestivalSaveResult result;
    result.sameDate = FindSameDateFestivals(rows);
    untickAllButFirst(rows, result.sameDate);

    const std::vector<FestivalRecord> ticked = tickedRecords(rows);
    const ItemFestivals kept = SelectItemFestivals(ticked);
    storeItemFestivals(item, kept.festivals);
    result.ticked = int(ticked.size());
    result.leftOut = int(ticked.size() - kept.festivals.size());

    if (!listPath.isEmpty())
        result.written = writeFileAtomically(listPath, listFileBytes(rows));
    if (result.written)
        result.rowsWritten = int(rows.size());
    return result;
}
