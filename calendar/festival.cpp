#include "festival.h"

#include "platform/app_folders.h"
#include "platform/small_file.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// Offsets in the record.
constexpr int kNumberOffset = 0;
constexpr int kTypeOffset = 4;
constexpr int kNameOffset = 8;
constexpr int kDayTypeOffset = 528;
constexpr int kMonthOffset = 532;
constexpr int kDayOffset = 536;
constexpr int kColourOffset = 540;
constexpr int kUnitBytes = 2;

struct BuiltIn
{
    const char16_t* name;
    const char16_t* traditionalName;
    FestivalDayType dayType;
    int month;
    int day;
};

constexpr std::array<BuiltIn, kBuiltInFestivalCount> kBuiltIns = {{
    {u"春节", u"春節", FestivalDayType::Lunar, 1, 1},
    {u"元宵节", u"元宵節", FestivalDayType::Lunar, 1, 15},
    {u"端午节", u"端午節", FestivalDayType::Lunar, 5, 5},
    {u"七夕", u"七夕", FestivalDayType::Lunar, 7, 7},
    {u"中秋节", u"中秋節", FestivalDayType::Lunar, 8, 15},
    {u"重阳节", u"重陽節", FestivalDayType::Lunar, 9, 9},
    {u"腊八节", u"臘八節", FestivalDayType::Lunar, 12, 8},
    {u"元旦", u"元旦", FestivalDayType::Gregorian, 1, 1},
    {u"情人节", u"情人節", FestivalDayType::Gregorian, 2, 14},
    {u"妇女节", u"婦女節", FestivalDayType::Gregorian, 3, 8},
    {u"植树节", u"植樹節", FestivalDayType::Gregorian, 3, 12},
    {u"愚人节", u"愚人節", FestivalDayType::Gregorian, 4, 1},
    {u"劳动节", u"勞動節", FestivalDayType::Gregorian, 5, 1},
    {u"青年节", u"青年節", FestivalDayType::Gregorian, 5, 4},
    {u"建党节", u"建黨節", FestivalDayType::Gregorian, 7, 1},
    {u"建军节", u"建軍節", FestivalDayType::Gregorian, 8, 1},
    {u"教师节", u"教師節", FestivalDayType::Gregorian, 9, 10},
    {u"国庆节", u"國慶節", FestivalDayType::Gregorian, 10, 1},
    {u"光棍节", u"光棍節", FestivalDayType::Gregorian, 11, 11},
    {u"圣诞节", u"聖誕節", FestivalDayType::Gregorian, 12, 25},
}};

const char kFestivalFileName[] = "jieriConfig.bin";

void putInt32(QByteArray& bytes, int offset, std::int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

std::int32_t getInt32(std::span<const char, kFestivalRecordSize> bytes, int offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.data() + offset);
}

} // namespace

QString FestivalName(const FestivalRecord& record)
{
    const auto end = std::find(record.name.begin(), record.name.end(), u'\0');
    return QString::fromUtf16(record.name.data(), end - record.name.begin());
}

void SetFestivalName(FestivalRecord& record, QStringView name)
{
    record.name.fill(u'\0');
    const qsizetype units = std::min<qsizetype>(name.size(), kFestivalNameUnits - 1);
    std::copy_n(name.utf16(), units, record.name.begin());
}

QByteArray EncodeFestivalRecord(const FestivalRecord& record)
{
    QByteArray bytes(kFestivalRecordSize, '\0');
    putInt32(bytes, kNumberOffset, record.number);
    putInt32(bytes, kTypeOffset, record.type);
    for (int i = 0; i < kFestivalNameUnits; ++i)
        qToLittleEndian(static_cast<quint16>(record.name[i]),
                        bytes.data() + kNameOffset + i * kUnitBytes);
    putInt32(bytes, kDayTypeOffset, record.dayType);
    putInt32(bytes, kMonthOffset, record.month);
    putInt32(bytes, kDayOffset, record.day);
    putInt32(bytes, kColourOffset, record.colour);
    return bytes;
}

FestivalRecord DecodeFestivalRecord(std::span<const char, kFestivalRecordSize> bytes)
{
    FestivalRecord record;
    record.number = getInt32(bytes, kNumberOffset);
    record.type = getInt32(bytes, kTypeOffset);
    for (int i = 0; i < kFestivalNameUnits; ++i)
        record.name[i] = qFromLittleEndian<quint16>(bytes.data() + kNameOffset + i * kUnitBytes);
    record.dayType = getInt32(bytes, kDayTypeOffset);
    record.month = getInt32(bytes, kMonthOffset);
    record.day = getInt32(bytes, kDayOffset);
    record.colour = getInt32(bytes, kColourOffset);
    return record;
}

std::vector<FestivalRecord> BuiltInFestivals(bool traditional)
{
    std::vector<FestivalRecord> festivals;
    festivals.reserve(kBuiltIns.size());
    for (const BuiltIn& builtIn : kBuiltIns) {
        FestivalRecord record;
        record.number = static_cast<std::int32_t>(festivals.size() + 1);
        record.type = static_cast<std::int32_t>(FestivalKind::BuiltIn);
        SetFestivalName(record, traditional ? builtIn.traditionalName : builtIn.name);
        record.dayType = static_cast<std::int32_t>(builtIn.dayType);
        record.month = builtIn.month;
        record.day = builtIn.day;
        festivals.push_back(record);
    }
    return festivals;
}

FestivalList ParseFestivalList(const QByteArray& bytes)
{
    const qsizetype wholeRecords = bytes.size() / kFestivalRecordSize;
    FestivalList list;
    list.capped = wholeRecords > kMaxFestivalFileRecords;
    const qsizetype count = std::min<qsizetype>(wholeRecords, kMaxFestivalFileRecords);
    if (count < kBuiltInFestivalCount) {
        list.festivals = BuiltInFestivals();
        list.builtIn = true;
        return list;
    }
    list.festivals.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const std::span<const char, kFestivalRecordSize> record(
            bytes.constData() + i * kFestivalRecordSize, kFestivalRecordSize);
        list.festivals.push_back(DecodeFestivalRecord(record));
    }
    return list;
}

FestivalList ReadFestivalList(const QString& path)
{
    if (path.isEmpty())
        return ParseFestivalList({});
    // A list of any size is opened (a named pipe or a device is not): a longer one than the cap is
    // read up to it, and says so.
    const SmallFile file(path, std::numeric_limits<qint64>::max());
    if (file.fault() != FileReadFault::None) {
        FestivalList list = ParseFestivalList({});
        if (file.fault() != FileReadFault::CannotOpen || file.error() != ENOENT)
            list.fault = file.fault();
        return list;
    }
    // One record past the cap tells a capped file from one that is exactly at the cap.
    constexpr qint64 kMaxBytes = qint64(kMaxFestivalFileRecords) * kFestivalRecordSize;
    QByteArray bytes(std::min(file.size(), kMaxBytes + kFestivalRecordSize), Qt::Uninitialized);
    int error = 0;
    if (!file.readRange(bytes.data(), 0, bytes.size(), error)) {
        FestivalList list = ParseFestivalList({});
        list.fault = FileReadFault::CannotRead;
        return list;
    }
    return ParseFestivalList(bytes);
}

QString FestivalListPath()
{
    const QString folder = GetUserDataDirectory();
    if (folder.isEmpty())
        return {};
    return folder + u'/' + QLatin1String(kFestivalFileName);
}

ItemFestivals SelectItemFestivals(std::span<const FestivalRecord> ticked)
{
    const std::size_t kept = std::min<std::size_t>(ticked.size(), kMaxItemFestivals);
    return {std::vector<FestivalRecord>(ticked.begin(), ticked.begin() + kept),
            ticked.size() > kept};
}
