#include "plugins/calendar/calendar_send.h"

#include "calendar/lunar_table_block.h"
#include "plugins/calendar/calendar_glyphs.h"
#include "plugins/clock_common/clock_send_bytes.h"
#include "plugins/clock_common/clock_text.h"

#include <vector>

namespace calendar {

using clock_common::putBigEndian;
using clock_common::sendColorByte;

namespace {

void writeChoices(QByteArray& data, const CalendarItemParams& p, const RegionDisplayInfo& display,
                  int festivalCount)
{
    data[0] = char(p.nShowType);
    data[1] = sendColorByte(p.nStemsAndBranchesColor, display);
    data[2] = sendColorByte(p.nLunarDateColor, display);
    data[3] = sendColorByte(p.nSolarTermColor, display);
    data[4] = sendColorByte(p.nTextColor, display);
    data[5] = char(p.useStemsAndBranches);
    data[6] = char(p.useLunarDate);
    data[7] = char(p.useText);
    data[8] = char(p.useSolarTerm);
    // The festivals go to the controller whether it shows them or not; the count tells it
    // whether to.
    data[9] = p.useFestivals ? char(festivalCount) : char(0);
}

QByteArray drawGlyphs(const QFont& font, const QString& glyphs, int width, int height)
{
    QByteArray planes;
    for (const QString& glyph : clock_common::SplitIntoGlyphs(glyphs))
        planes += DrawCalendarPlane(font, glyph, width, height);
    return planes;
}

// The table entries, then the name planes in the same order; `tableStart` is the table's offset
// in the send data, which the entries' plane offsets count from.
QByteArray festivalTable(const QFont& font, const std::vector<FestivalRecord>& festivals,
                         int height, const RegionDisplayInfo& display, int tableStart)
{
    const int namesStart = tableStart + kFestivalEntrySize * int(festivals.size());
    QByteArray entries(kFestivalEntrySize * qsizetype(festivals.size()), '\0');
    QByteArray names;
    int at = 0;
    for (const FestivalRecord& festival : festivals) {
        const QString name = FestivalName(festival);
        const int width = MeasuredWidth(font, name);
        entries[at] = sendColorByte(festival.colour, display);
        entries[at + 1] = char(festival.dayType);
        putBigEndian(entries, at + 2, quint16(width), 2);
        putBigEndian(entries, at + 4, quint16(festival.month), 2);
        putBigEndian(entries, at + 6, quint16(festival.day), 2);
        putBigEndian(entries, at + 8, quint32(namesStart + names.size()), 4);
        names += DrawCalendarPlane(font, name, width, height);
        at += kFestivalEntrySize;
    }
    return entries + names;
}

} // namespace

QByteArray BuildCalendarSendData(const CalendarItemParams& params, const RegionDisplayInfo& display)
{
    const QFont font = CalendarFont(params);
    const std::vector<FestivalRecord> festivals = ItemFestivals(params);
    const CalendarSizes sizes = MeasureCalendar(font, params, festivals, SizeUse::Send);
    const int textWidth = MeasuredWidth(font, params.text);

    QByteArray data(kSendHeaderSize, '\0');
    writeChoices(data, params, display, int(festivals.size()));
    putBigEndian(data, 10, quint16(sizes.glyph), 2);
    putBigEndian(data, 12, quint16(sizes.digit), 2);
    putBigEndian(data, 14, quint16(textWidth), 2);
    putBigEndian(data, 16, quint16(sizes.height), 2);

    putBigEndian(data, 18, quint32(data.size()), 4);
    data += drawGlyphs(font, CalendarGlyphSet(params), sizes.glyph, sizes.height);
    putBigEndian(data, 22, quint32(data.size()), 4);
    data += drawGlyphs(font, kDigitGlyphs, sizes.digit, sizes.height);
    if (!params.text.isEmpty()) {
        putBigEndian(data, 26, quint32(data.size()), 4);
        data += DrawCalendarPlane(font, params.text, textWidth, sizes.height);
    }
    const int tableStart = int(data.size());
    putBigEndian(data, 30, quint32(tableStart), 4);
    data += festivalTable(font, festivals, sizes.height, display, tableStart);
    putBigEndian(data, 34, quint32(data.size()), 4);
    data += BuildLunarTableBlock();
    return data;
}

} // namespace calendar
