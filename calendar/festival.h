#pragma once

// The festivals a calendar item counts down to. The user keeps one list for the whole
// installation in jieriConfig.bin (the 20 built-in festivals and any own ones); each calendar
// item carries a copy of the festivals ticked for it. The record layout is what the file and the
// item's festival array store. Writing the file is the festival dialog's job; this file provides
// the record encoder, the reader and the built-in list.

#include "platform/small_file.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int kFestivalRecordSize = 544;
inline constexpr int kFestivalNameUnits = 260; // UTF-16 code units, zero-terminated
inline constexpr int kBuiltInFestivalCount = 20;
// The item's festival array has room for this many records.
inline constexpr int kMaxItemFestivals = 50;
// jieriConfig.bin is read up to this many records (about 11 MB); the rest of a longer file is
// left unread, so a huge or endless file cannot take the memory.
inline constexpr int kMaxFestivalFileRecords = 20000;

enum class FestivalDayType : std::int32_t { Lunar = 0, Gregorian = 1 };
enum class FestivalKind : std::int32_t { BuiltIn = 0, Own = 1 };

struct FestivalRecord
{
    std::int32_t number = 0; // the 1-based row in the list
    std::int32_t type = 0;   // FestivalKind
    std::array<char16_t, kFestivalNameUnits> name{};
    std::int32_t dayType = 0; // FestivalDayType
    std::int32_t month = 0;   // 1-12
    std::int32_t day = 0;     // 1-31, lunar 1-30
    std::int32_t colour = 0;  // colour code 0-7
    friend bool operator==(const FestivalRecord&, const FestivalRecord&) = default;
};

// The name up to its terminator, or all 260 units when it has none.
QString FestivalName(const FestivalRecord& record);
// Stores `name`, cut to 259 units so that the terminator always fits; the rest is zero.
void SetFestivalName(FestivalRecord& record, QStringView name);

// The 544 little-endian bytes of a record.
QByteArray EncodeFestivalRecord(const FestivalRecord& record);
// A record from its 544 bytes.
FestivalRecord DecodeFestivalRecord(std::span<const char, kFestivalRecordSize> bytes);

// The 20 built-in festivals, numbers 1-20, colour 0; `traditional` gives the names in
// traditional characters.
std::vector<FestivalRecord> BuiltInFestivals(bool traditional = false);

struct FestivalList
{
    std::vector<FestivalRecord> festivals;
    bool builtIn = false; // the file was missing, unreadable or held fewer than 20 records
    bool capped = false;  // the file held more than kMaxFestivalFileRecords records
    // Why a file at the path was not read (a folder, a named pipe, no permission): saving the
    // list would replace it. None when it was read, or when there is none.
    FileReadFault fault = FileReadFault::None;
};
// Reads the list from `path` in whole records (a trailing piece shorter than a record is
// ignored). Fewer than 20 records, or a file that cannot be read, give the built-in list.
FestivalList ReadFestivalList(const QString& path);
// The records of a file's bytes, with the same rules.
FestivalList ParseFestivalList(const QByteArray& bytes);

// jieriConfig.bin in the per-user data folder; empty when there is no usable per-user folder.
QString FestivalListPath();

struct ItemFestivals
{
    std::vector<FestivalRecord> festivals;
    bool cut = false; // more than kMaxItemFestivals were ticked; the dialog tells the user
};
// The ticked festivals an item can hold: the first 50, and whether some were left out.
ItemFestivals SelectItemFestivals(std::span<const FestivalRecord> ticked);
