#pragma once

// A firmware or FPGA file as the program downloads it to a controller: it opens with "LX"; byte
// 18 names the controller type the file is for and byte 19 a further code. After a 20-byte header
// the rest of the file is one part. The files for the Smart models have a 50-byte header and two
// parts: part B lies where the header's big-endian words at bytes 20-23 (its offset after the
// header) and 24-27 (its length) say; part A is the start of what follows the header, as long as
// that is beyond part B's length, wherever part B lies (the two may overlap). In dialects 1 and 3
// the controller takes both parts scrambled by exclusive-or with the file type times 16.
//
// Pure byte work: nothing here knows which models have two parts; the caller says.

#include <QByteArray>

#include <cstdint>
#include <optional>

constexpr int kFirmwareHeaderLength = 20;
constexpr int kTwoPartFirmwareHeaderLength = 50;
// A controller's memory is a few megabytes: a larger file is no firmware for it.
constexpr qint64 kLargestFirmwareFile = 64 * 1024 * 1024;

struct FirmwareParts
{
    QByteArray partA;
    QByteArray partB;
    std::uint8_t fileType = 0; // byte 18
    std::uint8_t byte19 = 0;
};

// The controller type a file is for (byte 18); nullopt for a file of 20 bytes or fewer or one
// that does not open with "LX".
std::optional<std::uint8_t> FirmwareFileType(const QByteArray& file);

// The parts of `file` for `dialect`, scrambled where the dialect wants it. nullopt when the file
// is malformed: no "LX", too short for its header, or a part B that does not lie inside the file.
std::optional<FirmwareParts> SplitFirmwareFile(const QByteArray& file, bool twoParts, int dialect);
