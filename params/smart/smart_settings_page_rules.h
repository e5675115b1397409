#pragma once

// What the Smart settings page (smart_settings_page.h) shows of the Smart settings record and
// sends, without its window: the colour swatches of the channel order, the list entries of the
// colour type and the line cycles, and the settings file's payload as Send sends it.

#include <QByteArray>
#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

class CSmartSettings;

// The record's channel order packed two bits a channel, channel 0 in bits 0-1.
int SmartPackedChannels(const CSmartSettings& record);
// The colour swatches for `packed` channels of a colour type: four for full colour, two for
// double colour, one otherwise; a channel code 0 (none) is black.
std::vector<QColor> SmartChannelSwatches(int colorType, int packed);
// The colour-type list entry of a colour type (2 full, 1 double, 0 single) and back.
int SmartColourTypeEntry(int colorType);
std::uint8_t SmartColourTypeOfEntry(int entry);
// The line-cycles list entry of a value (1024 for any other) and back.
int SmartLineCyclesEntry(std::int32_t lineCycles);
std::int32_t SmartLineCyclesOfEntry(int entry);
// The settings file's payload as the send button sends it: the record's clock, colour type,
// polarities, 138 decoder and line cycles written in; none for a payload of 48 bytes or fewer.
std::optional<QByteArray> SmartSendPayload(QByteArray payload, const CSmartSettings& record);
