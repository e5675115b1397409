#include "lunar_table_block.h"

#include "lunar_calendar.h"

#include <QtEndian>

#include <span>

namespace {

// The block's opening bytes, which the controller checks.
constexpr char kBlockMark[] = {0x05, static_cast<char>(0xC6)};
constexpr int kEntryBytes = 2;

void appendUint16(QByteArray& block, int value)
{
    char bytes[kEntryBytes];
    qToBigEndian(static_cast<quint16>(value), bytes);
    block.append(bytes, kEntryBytes);
}

void appendEntries(QByteArray& block, std::span<const std::int16_t> entries)
{
    for (const std::int16_t entry : entries)
        appendUint16(block, entry);
}

void appendTable(QByteArray& block, std::span<const std::int16_t> entries)
{
    appendUint16(block, static_cast<int>(entries.size()) * kEntryBytes);
    appendEntries(block, entries);
}

} // namespace

QByteArray BuildLunarTableBlock()
{
    QByteArray block;
    block.reserve(kLunarTableBlockSize);
    block.append(kBlockMark, sizeof kBlockMark);
    appendTable(block, MonthLengths);
    appendTable(block, MonthStarts);
    // The leap month of 2051 is not sent: the controller's tables end with 2050.
    appendTable(block, std::span(LunarLeapMonths).first<kLunarTableYears>());
    appendTable(block, LunarMonthBits);
    appendUint16(block, static_cast<int>(SolarTermDays.size() * SolarTermDays.front().size()) *
                            kEntryBytes);
    for (const auto& year : SolarTermDays)
        appendEntries(block, year);
    Q_ASSERT(block.size() == kLunarTableBlockSize);
    return block;
}
