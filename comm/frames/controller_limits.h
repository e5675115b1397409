#pragma once

// What a controller can truthfully say about its screen: the card types it may report, each with
// the largest width and height that model drives, and the colour types. A search answer beyond
// them comes from no controller the program knows, and is not taken. The rows follow the
// program's controller model table (model/project/controller_models.h), which this library may not
// include; the communication tests hold the two together.

#include <cstdint>
#include <span>

struct ControllerLimits
{
    std::uint16_t cardType = 0;
    std::uint16_t maxWidth = 0;  // LED dots
    std::uint16_t maxHeight = 0; // LED dots
};

// One colour, two colours, full colour.
constexpr std::uint8_t MaxColorType = 2;

// Every card type a controller may report, in the model table's order (and type 22, which
// controllers of the model of type 20 report).
std::span<const ControllerLimits> controllerLimitsTable();
// The row of `cardType`; nullptr for a type no controller reports.
const ControllerLimits* controllerLimitsOf(int cardType);
