#include "model/project/controller_models.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Columns: name, type, max pixels, range 1, range 2, max width, max height, max areas,
// media flags, second byte, picture, Smart.
const std::array<CardTypeEntry, 38> kCardTypes = {{
    {u"Tarnis-101"_s, 0, 40960, u"64*640"_s, u"64*320"_s, 1280, 64, 3, 1, 2, u"Tarnis_101.jpg"_s,
     false},
    {u"Tarnis-102"_s, 1, 131072, u"128*1024"_s, u"128*512"_s, 2048, 128, 5, 3, 3,
     u"Tarnis_102.jpg"_s, false},
    {u"Tarnis-103"_s, 2, 65536, u"128*512"_s, u"128*256"_s, 2048, 128, 5, 3, 3, u"Tarnis_103.jpg"_s,
     false},
    {u"Tarnis-104"_s, 3, 65536, u"128*512"_s, u"128*256"_s, 1536, 128, 5, 4, 3, u"Tarnis_104.jpg"_s,
     false},
    {u"Tarnis-105"_s, 4, 131072, u"256*512"_s, u"256*256"_s, 2048, 256, 5, 3, 3,
     u"Tarnis_105.jpg"_s, false},
    {u"Tarnis-106"_s, 5, 65536, u"64*1024"_s, u"64*512"_s, 1536, 64, 5, 3, 3, u"Tarnis_106.jpg"_s,
     false},
    {u"Tarnis-107"_s, 6, 16384, u"32*512"_s, u"32*256"_s, 512, 32, 2, 1, 2, u"Tarnis_107.jpg"_s,
     false},
    {u"Tarnis-108"_s, 7, 131072, u"128*1024"_s, u"128*512"_s, 2048, 128, 5, 1, 3,
     u"Tarnis_108.jpg"_s, false},
    {u"Tarnis-109"_s, 8, 131072, u"256*512"_s, u"256*256"_s, 2048, 256, 5, 1, 3,
     u"Tarnis_109.jpg"_s, false},
    {u"Tarnis-110"_s, 10, 32768, u"32*1024"_s, u"32*512"_s, 1024, 32, 3, 1, 3, u"Tarnis_110.jpg"_s,
     false},
    {u"Tarnis-111"_s, 11, 49152, u"64*768"_s, u"64*384"_s, 1536, 64, 3, 1, 3, u"Tarnis_111.jpg"_s,
     false},
    {u"Tarnis-112"_s, 12, 49152, u"64*768"_s, u"64*384"_s, 1536, 64, 5, 3, 3, u"Tarnis_112.jpg"_s,
     false},
    {u"Tarnis-113"_s, 13, 163840, u"128*1280"_s, u"128*640"_s, 2048, 128, 5, 3, 3,
     u"Tarnis_113.jpg"_s, false},
    {u"Tarnis-114"_s, 14, 131072, u"128*1024"_s, u"128*512"_s, 2048, 128, 5, 6, 3,
     u"Tarnis_114.jpg"_s, false},
    {u"Tarnis-115"_s, 15, 262144, u"256*1024"_s, u"256*512"_s, 3072, 256, 5, 3, 3,
     u"Tarnis_115.jpg"_s, false},
    {u"Tarnis-116"_s, 16, 524288, u"512*1024"_s, u"512*512"_s, 4096, 512, 5, 3, 3,
     u"Tarnis_116.jpg"_s, false},
    {u"Tarnis-117"_s, 17, 32768, u"32*1024"_s, u"32*512"_s, 1024, 32, 5, 3, 3, u"Tarnis_117.jpg"_s,
     false},
    {u"Tarnis-118"_s, 18, 163840, u"256*640"_s, u"256*320"_s, 3072, 256, 5, 3, 3,
     u"Tarnis_115.jpg"_s, false},
    {u"Tarnis-119"_s, 20, 24576, u"32*768"_s, u"32*384"_s, 1024, 32, 8, 2, 3, u"Tarnis_119.jpg"_s,
     false},
    {u"Tarnis-120"_s, 38, 12288, u"32*384"_s, u"32*192"_s, 768, 32, 4, 2, 3, u"Tarnis_120.jpg"_s,
     false},
    {u"Tarnis-121"_s, 41, 49152, u"48*1024"_s, u"48*512"_s, 1024, 48, 8, 2, 3, u"Tarnis_120.jpg"_s,
     false},
    {u"Tarnis-122"_s, 23, 32768, u"64*512"_s, u"64*256"_s, 1536, 64, 8, 2, 3, u"Tarnis_122.jpg"_s,
     false},
    {u"Tarnis-123"_s, 21, 32768, u"32*1024"_s, u"32*512"_s, 1024, 32, 8, 3, 3, u"Tarnis_123.jpg"_s,
     false},
    {u"Tarnis-124"_s, 24, 49152, u"64*768"_s, u"64*384"_s, 1536, 64, 8, 3, 3, u"Tarnis_124.jpg"_s,
     false},
    {u"Tarnis-125"_s, 26, 81920, u"128*640"_s, u"128*320"_s, 2048, 128, 8, 2, 3,
     u"Tarnis_125.jpg"_s, false},
    {u"Tarnis-126"_s, 27, 163840, u"128*1280"_s, u"128*640"_s, 2048, 128, 8, 3, 3,
     u"Tarnis_126.jpg"_s, false},
    {u"Tarnis-127"_s, 28, 163840, u"256*640"_s, u"256*320"_s, 3072, 256, 8, 3, 3,
     u"Tarnis_127.jpg"_s, false},
    {u"Tarnis-128"_s, 29, 262144, u"256*1024"_s, u"256*512"_s, 4096, 256, 8, 3, 3,
     u"Tarnis_128.jpg"_s, false},
    {u"Tarnis-129"_s, 30, 524288, u"512*1024"_s, u"512*512"_s, 4096, 512, 8, 3, 3,
     u"Tarnis_129.jpg"_s, false},
    {u"Tarnis-130"_s, 39, 524288, u"512*1024"_s, u"512*512"_s, 4096, 512, 8, 3, 3,
     u"Tarnis_130.jpg"_s, false},
    {u"Tarnis-131"_s, 31, 131072, u"64*2048"_s, u"64*1024"_s, 2048, 64, 8, 6, 3,
     u"Tarnis_131.jpg"_s, false},
    {u"Tarnis-132"_s, 32, 262144, u"128*2048"_s, u"128*1024"_s, 3072, 128, 8, 6, 3,
     u"Tarnis_132.jpg"_s, false},
    {u"Tarnis-133"_s, 33, 262144, u"256*1024"_s, u"256*512"_s, 4096, 256, 8, 6, 3,
     u"Tarnis_133.jpg"_s, false},
    {u"Tarnis-134"_s, 34, 524288, u"512*1024"_s, u"512*512"_s, 4096, 512, 8, 7, 3,
     u"Tarnis_134.jpg"_s, false},
    {u"Tarnis-135"_s, 35, 81920, u"64*1280"_s, u"64*640"_s, 2048, 64, 8, 10, 3, u"Tarnis_135.jpg"_s,
     false},
    {u"Tarnis-136"_s, 36, 163840, u"256*640"_s, u"256*320"_s, 3072, 256, 8, 10, 3,
     u"Tarnis_136.jpg"_s, false},
    {u"Tarnis-137"_s, 37, 1048576, u"512*2048"_s, u"512*1024"_s, 8192, 512, 8, 7, 3,
     u"Tarnis_137.jpg"_s, true},
    {u"Tarnis-138"_s, 40, 8388608, u"512*16384"_s, u"512*8192"_s, 16384, 1024, 8, 7, 3,
     u"Tarnis_138.jpg"_s, true},
}};

// The controller reports type 22 for a model that is named like type 20.
constexpr int kTypeNamedLike20 = 22;

const CardTypeEntry* findRow(int type)
{
    for (const CardTypeEntry& row : kCardTypes) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

} // namespace

std::span<const CardTypeEntry> cardTypeTable()
{
    return kCardTypes;
}

void GetCardTypeName(int type, QString* out)
{
    if (out)
        *out = cardTypeName(type);
}

QString cardTypeName(int type)
{
    const CardTypeEntry* row = findRow(type == kTypeNamedLike20 ? 20 : type);
    return row ? row->name : QString();
}

std::uint8_t GetCardTypeFlag(int type)
{
    const CardTypeEntry* row = findRow(type);
    return row ? row->mediaFlags : 0;
}

const CardTypeEntry& GetCardTypeEntry(int type)
{
    const CardTypeEntry* row = findRow(type);
    return row ? *row : kCardTypes.front();
}

int GetCardTypeByName(const QString& name)
{
    for (const CardTypeEntry& row : kCardTypes) {
        if (row.name == name)
            return row.type;
    }
    return -1;
}

int mediumFromMediaFlags(std::uint8_t mediaFlags)
{
    const int sendMedium = sendMediumFromMediaFlags(mediaFlags);
    if (sendMedium != kMediumUnset)
        return sendMedium;
    return (mediaFlags & kMediaUsbDisk) ? kMediumUsbDisk : kMediumUnset;
}

int sendMediumFromMediaFlags(std::uint8_t mediaFlags)
{
    if (mediaFlags & kMediaSerial)
        return kMediumSerial;
    if (mediaFlags & kMediaEthernet)
        return kMediumEthernet;
    if (mediaFlags & kMediaWifi)
        return kMediumWifi;
    return kMediumUnset;
}
