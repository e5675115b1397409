#pragma once

// The controller models the program knows: display name, the type number the controller reports
// and screens store as `CardType`, capacity limits, communication media and picture. The table is
// fixed; lookups walk it in row order and stop at the first match.

#include <QString>

#include <cstdint>
#include <span>

struct CardTypeEntry
{
    QString name;
    int type = 0;
    int maxPixels = 0; // height times width of the first range
    QString range1;    // largest single-colour screen, "height*width"
    QString range2;    // largest two-colour screen, "height*width"
    int maxWidth = 0;  // shown as "MaximumOfWidth"
    int maxHeight = 0; // shown as "MaximumOfHeight"
    int maxAreas = 0;  // areas in one program, shown as "MaximumOfRegions"
    std::uint8_t mediaFlags = 0;
    std::uint8_t secondByte = 0;
    QString picture;    // file name under the resource folder's "images"
    bool smart = false; // the model takes Smart settings
};

// Bits of CardTypeEntry::mediaFlags.
constexpr std::uint8_t kMediaSerial = 0x01;
constexpr std::uint8_t kMediaUsbDisk = 0x02;
constexpr std::uint8_t kMediaEthernet = 0x04;
constexpr std::uint8_t kMediaWifi = 0x08;

// Communication media a screen stores as its medium.
constexpr int kMediumSerial = 0;
constexpr int kMediumUsbDisk = 1;
constexpr int kMediumRelay = 2; // the network, through a relay at the screen's address
constexpr int kMediumEthernet = 3;
constexpr int kMediumWifi = 4;
constexpr int kMediumUnset = -1;

// Every row, in table order.
std::span<const CardTypeEntry> cardTypeTable();

// The name of the row of `type` (type 22 is named as 20); empty when no row matches.
void GetCardTypeName(int type, QString* out);
QString cardTypeName(int type);
// The media flags of the row of `type`; 0 when no row matches.
std::uint8_t GetCardTypeFlag(int type);
// The row of `type`; the first row when no row matches.
const CardTypeEntry& GetCardTypeEntry(int type);
// The type of the first row named exactly `name` (case-sensitive); -1 when none.
int GetCardTypeByName(const QString& name);

// The medium of a screen whose medium is unset, from its model's media flags: serial, else
// Ethernet, else Wi-Fi, else USB disk; kMediumUnset when the model offers none.
int mediumFromMediaFlags(std::uint8_t mediaFlags);
// The medium the sending code derives: serial, else Ethernet, else Wi-Fi; a USB-disk-only model
// has no medium to send over (kMediumUnset).
int sendMediumFromMediaFlags(std::uint8_t mediaFlags);
