#pragma once

// The Smart parameter block: everything the record (smart_settings.h) knows of a module type
// as one byte string, exchanged with the controller (sent to configure it, read back from it) and
// stored as the payload of a settings file (smart_file_list.h).
//
// A 48-byte header, little-endian unless marked: 0 clockIndex, 1 colorType, 2 dataPolarity,
// 3 oePolarity, 4 use138, 5-8 the channel word (two bits a channel), 9-10 moduleHeight and 11-12
// moduleWidth (both big-endian), 13 the scan, 14-17 the settings key, 18-21 lineCycles, 22-47
// spaces. The point table follows: one 32-bit entry a grid cell, rows 0..H-1, within a row
// columns 1..W; entry = (point number - 1) in bits 0-15, (row x W + column - 1) in bits 16-31.
// 0xFF in bytes 0-4, 13 or 18 means "not given": the reader keeps those fields.

#include "params/smart/smart_settings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class CSmartFileList;

constexpr qsizetype kSmartHeaderBytes = 48;
// The line cycles a controller takes; any other value read from a block becomes the first.
inline constexpr std::int32_t kSmartLineCycles[4] = {1024, 2048, 4096, 8192};

// The numbers the tracing grid shows, rows 0..rows-1 and columns 1..columns; 0 for an empty
// cell. The tracing dialog fills it from its cells (SmartCellNumber of each text).
struct SmartGridNumbers
{
    int rows = 0;
    int columns = 0;
    std::vector<std::int32_t> numbers; // row by row, `columns` a row

    SmartGridNumbers() = default;
    SmartGridNumbers(int rows, int columns);
    // Cell (row, column) with column 1-based, as in the grid.
    std::int32_t& at(int row, int column);
    std::int32_t at(int row, int column) const;
};

// The point-table entry of cell (row, column) of a module `columns` wide whose point number there
// is `number`, as the block and the tracing upload carry it: the cell's index in the upper 16
// bits, the number - 1 in the lower 16.
std::uint32_t SmartPointEntry(int row, int column, int columns, std::int32_t number);

// A cell text read as a decimal number: leading digits after optional blanks and sign; 0 when
// there are none (an empty cell).
std::int32_t SmartCellNumber(const QString& text);

// The scan: moduleHeight / litRows; 0 when litRows is 0 or above the height.
int SmartScan(const CSmartSettings& record);
// The points the user clicks by hand before the tracing dialog completes groups: W x H / scan,
// and W x H when the scan is 0.
std::int64_t TracingGroupSize(const CSmartSettings& record);
// Whether the tracing dialog can show the record's module: width 1..64 and height 1..32 (a block
// from a file or a controller may carry anything up to 65535).
bool TracingGeometryAccepted(const CSmartSettings& record);

// The 48-byte header of `record` with `key` at bytes 14-17.
QByteArray SmartBlockHeader(const CSmartSettings& record, std::int32_t key);
// Writes the record's clock, colour type, polarities, 138 decoder and line cycles into their
// places in the header that `block` (at least kSmartHeaderBytes long) begins with.
void WriteSmartHeaderSettings(QByteArray& block, const CSmartSettings& record);
// The key of a new block: the largest key among the stored files whose location is `userEntry`
// (0 when none) plus 1; a user entry (1) below 1024 gets 1024 more.
std::int32_t NewSettingsKey(const CSmartFileList& files, std::int32_t userEntry);
// The whole block: header, with a new key (NewSettingsKey) that also goes into `settingsKey`,
// then the point table of `grid` (moduleHeight x moduleWidth cells; a cell `grid` lacks counts
// as empty).
QByteArray BuildParameterBlock(CSmartSettings& record, const SmartGridNumbers& grid,
                               const CSmartFileList& files);

// Copies a block's header into `record` under the "not given" rules: byte 13 not 0xFF takes
// height and width, and a scan other than 0 also sets litRows = height / scan; line cycles other
// than kSmartLineCycles become 1024. The key, the point table and the rest are not the record's.
// False, and nothing changed, for a block shorter than 48 bytes.
bool ApplyParameterBlock(CSmartSettings& record, const QByteArray& block);
// The key a block carries (bytes 14-17); 0 for a block shorter than 48 bytes.
std::int32_t SmartBlockKey(const QByteArray& block);

// The refresh rate in hertz the record's settings give; 0 when the scan is 0 or the clock index
// is not in the clock list. Computed in 64 bits, so no product wraps.
std::uint32_t ComputeRefreshRate(const CSmartSettings& record);
