#include "params/smart/smart_param_block.h"

#include "params/smart/smart_commands.h"
#include "params/smart/smart_file_list.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr std::uint8_t kNotGiven = 0xFF;
constexpr qsizetype kClockIndexOffset = 0;
constexpr qsizetype kColorTypeOffset = 1;
constexpr qsizetype kDataPolarityOffset = 2;
constexpr qsizetype kOePolarityOffset = 3;
constexpr qsizetype kUse138Offset = 4;
constexpr qsizetype kChannelWordOffset = 5;
constexpr qsizetype kHeightOffset = 9;
constexpr qsizetype kWidthOffset = 11;
constexpr qsizetype kScanOffset = 13;
constexpr qsizetype kKeyOffset = 14;
constexpr qsizetype kLineCyclesOffset = 18;
constexpr int kLargestTracingWidth = 64;
constexpr int kLargestTracingHeight = 32;
constexpr std::int32_t kUserKeyBase = 1024;

std::uint32_t channelWord(const CSmartSettings& record)
{
    const std::uint8_t* c = record.channelOrder;
    // Double and single colour modules use two channels; the controller reads them twice.
    const bool twoChannels = record.colorType == 1 || record.colorType == 2;
    const std::uint32_t third = twoChannels ? c[0] : c[2];
    const std::uint32_t fourth = twoChannels ? c[1] : c[3];
    return (c[0] & 3u) | (c[1] & 3u) << 2 | (third & 3u) << 4 | (fourth & 3u) << 6;
}

std::uint8_t byteAt(const QByteArray& block, qsizetype offset)
{
    return std::uint8_t(block[offset]);
}

void applyColours(CSmartSettings& record, const QByteArray& block)
{
    if (byteAt(block, kColorTypeOffset) == kNotGiven)
        return;
    record.colorType = byteAt(block, kColorTypeOffset);
    const std::uint8_t word = byteAt(block, kChannelWordOffset);
    for (int channel = 0; channel < 4; ++channel)
        record.channelOrder[channel] = (word >> (2 * channel)) & 3u;
}

void applyByte(std::uint8_t& field, const QByteArray& block, qsizetype offset)
{
    if (byteAt(block, offset) != kNotGiven)
        field = byteAt(block, offset);
}

void applyGeometry(CSmartSettings& record, const QByteArray& block)
{
    const std::uint8_t scan = byteAt(block, kScanOffset);
    if (scan == kNotGiven)
        return;
    record.moduleHeight = qFromBigEndian<quint16>(block.constData() + kHeightOffset);
    record.moduleWidth = qFromBigEndian<quint16>(block.constData() + kWidthOffset);
    if (scan != 0)
        record.litRows = std::uint16_t(record.moduleHeight / scan);
}

void applyLineCycles(CSmartSettings& record, const QByteArray& block)
{
    if (byteAt(block, kLineCyclesOffset) == kNotGiven)
        return;
    const std::int32_t cycles = qFromLittleEndian<qint32>(block.constData() + kLineCyclesOffset);
    const bool known = std::find(std::begin(kSmartLineCycles), std::end(kSmartLineCycles),
                                 cycles) != std::end(kSmartLineCycles);
    record.lineCycles = known ? cycles : kSmartLineCycles[0];
}

} // namespace

SmartGridNumbers::SmartGridNumbers(int rows, int columns)
    : rows(rows)
    , columns(columns)
    , numbers(size_t(std::max(rows, 0)) * size_t(std::max(columns, 0)), 0)
{}

std::int32_t& SmartGridNumbers::at(int row, int column)
{
    return numbers[size_t(row) * size_t(columns) + size_t(column - 1)];
}

std::int32_t SmartGridNumbers::at(int row, int column) const
{
    if (row < 0 || row >= rows || column < 1 || column > columns)
        return 0;
    return numbers[size_t(row) * size_t(columns) + size_t(column - 1)];
}

std::int32_t SmartCellNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const std::int32_t number = trimmed.left(end).toInt(&ok);
    return ok ? number : 0;
}

int SmartScan(const CSmartSettings& record)
{
    return record.litRows == 0 ? 0 : record.moduleHeight / record.litRows;
}

std::int64_t TracingGroupSize(const CSmartSettings& record)
{
    const std::int64_t cells = std::int64_t(record.moduleWidth) * record.moduleHeight;
    const int scan = SmartScan(record);
    return scan == 0 ? cells : cells / scan;
}

bool TracingGeometryAccepted(const CSmartSettings& record)
{
    return record.moduleWidth >= 1 && record.moduleWidth <= kLargestTracingWidth &&
           record.moduleHeight >= 1 && record.moduleHeight <= kLargestTracingHeight;
}

QByteArray SmartBlockHeader(const CSmartSettings& record, std::int32_t key)
{
    QByteArray header(kSmartHeaderBytes, ' ');
    WriteSmartHeaderSettings(header, record);
    qToLittleEndian<quint32>(channelWord(record), header.data() + kChannelWordOffset);
    qToBigEndian<quint16>(record.moduleHeight, header.data() + kHeightOffset);
    qToBigEndian<quint16>(record.moduleWidth, header.data() + kWidthOffset);
    // One byte carries the scan, and 0xFF there means "not given": a scan that does not fit in
    // 1..254 (only a module from an untrusted block is that tall) goes as 0, which keeps the
    // module's size and leaves the reader's lit rows as they are.
    const int scan = SmartScan(record);
    header[kScanOffset] = char(scan < kNotGiven ? scan : 0);
    qToLittleEndian<qint32>(key, header.data() + kKeyOffset);
    return header;
}

void WriteSmartHeaderSettings(QByteArray& block, const CSmartSettings& record)
{
    block[kClockIndexOffset] = char(record.clockIndex);
    block[kColorTypeOffset] = char(record.colorType);
    block[kDataPolarityOffset] = char(record.dataPolarity);
    block[kOePolarityOffset] = char(record.oePolarity);
    block[kUse138Offset] = char(record.use138);
    qToLittleEndian<qint32>(record.lineCycles, block.data() + kLineCyclesOffset);
}

std::uint32_t SmartPointEntry(int row, int column, int columns, std::int32_t number)
{
    const std::uint32_t cell = std::uint32_t(row * columns + column - 1);
    return cell << 16 | (std::uint32_t(number - 1) & 0xFFFFu);
}

std::int32_t NewSettingsKey(const CSmartFileList& files, std::int32_t userEntry)
{
    std::int32_t largest = 0;
    for (const auto& file : files.files())
        if (file->location == userEntry)
            largest = std::max(largest, std::int32_t(file->key));
    std::int32_t key = largest + 1;
    if (userEntry == kFpgaUserFolder && key < kUserKeyBase)
        key += kUserKeyBase;
    return key;
}

QByteArray BuildParameterBlock(CSmartSettings& record, const SmartGridNumbers& grid,
                               const CSmartFileList& files)
{
    record.settingsKey = NewSettingsKey(files, record.userEntry);
    QByteArray block = SmartBlockHeader(record, record.settingsKey);
    const int width = record.moduleWidth;
    block.reserve(kSmartHeaderBytes + qsizetype(record.moduleHeight) * width * 4);
    char entry[4];
    for (int row = 0; row < record.moduleHeight; ++row) {
        for (int column = 1; column <= width; ++column) {
            qToLittleEndian<quint32>(SmartPointEntry(row, column, width, grid.at(row, column)),
                                     entry);
            block.append(entry, 4);
        }
    }
    return block;
}

bool ApplyParameterBlock(CSmartSettings& record, const QByteArray& block)
{
    if (block.size() < kSmartHeaderBytes)
        return false;
    applyColours(record, block);
    applyByte(record.clockIndex, block, kClockIndexOffset);
    applyByte(record.use138, block, kUse138Offset);
    applyByte(record.dataPolarity, block, kDataPolarityOffset);
    applyByte(record.oePolarity, block, kOePolarityOffset);
    applyGeometry(record, block);
    applyLineCycles(record, block);
    return true;
}

std::int32_t SmartBlockKey(const QByteArray& block)
{
    if (block.size() < kSmartHeaderBytes)
        return 0;
    return qFromLittleEndian<qint32>(block.constData() + kKeyOffset);
}

std::uint32_t ComputeRefreshRate(const CSmartSettings& record)
{
    const std::int64_t scan = SmartScan(record);
    if (scan == 0 || record.clockIndex >= kSmartClocks.size())
        return 0;
    const std::int64_t period = kSmartClocks[record.clockIndex].period_ns;
    // A five-row scan runs 24 cycles for every 20 of the line.
    const std::int64_t cycles =
        scan == 5 ? std::int64_t(record.lineCycles / 20) * 24 : record.lineCycles;
    const std::int64_t shown = period * cycles * record.moduleHeight / scan;
    const std::int64_t shortest = period * record.litRows * 32;
    const std::int64_t total = std::max(shown, shortest) + 1000;
    return std::uint32_t(1e9 / double(total) / double(scan));
}
