#include "tests/plugins/calendar/calendar_item_support.h"

#include <algorithm>

namespace calendartest {

FestivalRecord festival(const QString& name, FestivalDayType dayType, int month, int day,
                        int colour)
{
    FestivalRecord record;
    record.number = 1;
    record.type = std::int32_t(FestivalKind::Own);
    SetFestivalName(record, name);
    record.dayType = std::int32_t(dayType);
    record.month = month;
    record.day = day;
    record.colour = colour;
    return record;
}

CalendarItem::CalendarItem(int x, int y, int width, int height)
{
    params.rect = {x, y, width, height};
    params.fontName = QStringLiteral("LX_Font");
    params.nFontSize = 12;
    params.holidays = holidays.data();
}

void CalendarItem::setFestivals(const std::vector<FestivalRecord>& festivals)
{
    holidays.fill(CalendarHoliday{});
    for (std::size_t i = 0; i < festivals.size() && i < holidays.size(); ++i) {
        const QByteArray bytes = EncodeFestivalRecord(festivals[i]);
        std::copy(bytes.cbegin(), bytes.cend(), holidays[i].bytes);
    }
    params.holidayCount = int(festivals.size());
}

} // namespace calendartest
