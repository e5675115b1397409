#include "tests/plugins/calendar/festival_test_support.h"

#include <cstring>

namespace festivaltest {

CalendarItem::CalendarItem()
{
    params.holidays = holidays.data();
}

void CalendarItem::setFestivals(const std::vector<FestivalRecord>& festivals)
{
    params.holidayCount = 0;
    for (const FestivalRecord& festival : festivals) {
        const QByteArray bytes = EncodeFestivalRecord(festival);
        std::memcpy(holidays[std::size_t(params.holidayCount++)].bytes, bytes.constData(),
                    std::size_t(bytes.size()));
    }
}

FestivalRecord ownFestival(int number, FestivalDayType dayType, int month, int day, int colour)
{
    FestivalRecord festival;
    festival.number = number;
    festival.type = std::int32_t(FestivalKind::Own);
    SetFestivalName(festival, QStringLiteral("own %1").arg(number));
    festival.dayType = std::int32_t(dayType);
    festival.month = month;
    festival.day = day;
    festival.colour = colour;
    return festival;
}

std::vector<FestivalRow> rowsWith(const std::vector<FestivalRecord>& own)
{
    std::vector<FestivalRow> rows;
    for (const FestivalRecord& festival : BuiltInFestivals())
        rows.push_back({festival, false});
    for (const FestivalRecord& festival : own)
        rows.push_back({festival, false});
    return rows;
}

QByteArray listFileOf(const std::vector<FestivalRow>& rows)
{
    QByteArray bytes;
    for (const FestivalRow& row : rows)
        bytes += EncodeFestivalRecord(row.record);
    return bytes;
}

std::vector<int> tickedNumbers(const std::vector<FestivalRow>& rows)
{
    std::vector<int> numbers;
    for (const FestivalRow& row : rows) {
        if (row.ticked)
            numbers.push_back(row.record.number);
    }
    return numbers;
}

void RecordingPrompts::Tell(QWidget*, const QString& key, const QString& detail)
{
    told << key;
    details << detail;
}

void RecordingPrompts::TellAfter(QWidget*, const QString& lead, const QString& key)
{
    told << key;
    details << lead;
}

bool RecordingPrompts::AskYesNo(QWidget*, const QString& key, const QString&)
{
    told << key;
    return false;
}

PromptAnswer RecordingPrompts::AskYesNoCancel(QWidget*, const QString& key)
{
    told << key;
    return PromptAnswer::Cancel;
}

QString RecordingPrompts::ChooseFileToOpen(QWidget*, const QString&, const QString&)
{
    return {};
}

QString RecordingPrompts::ChooseFileToSave(QWidget*, const QString&, const QString&)
{
    return {};
}

} // namespace festivaltest
