#pragma once

// The picture background library LXBackGround ("LXBackGround.so" in the library folder, export
// GetBGFunctions; it carries the plug-ins' fingerprint). The text plug-in loads it by file name
// for its image background button; without it the button says so and nothing changes.

#include "plugin-api/item/item_params_common.h"
#include "plugin-api/region_records.h"

#include <cstdint>

// OpenSettings returns one of these.
constexpr std::int32_t kBackgroundNotChanged = 0;
constexpr std::int32_t kBackgroundChanged = 1;

struct BackgroundFunctions
{
    // Slot 0: opens the image background settings of a text area (effect, image, colour among
    // the screen's colours, speed and count) as a modal dialog over the active window. The
    // record is written only when the user confirms; returns kBackgroundChanged then, else
    // kBackgroundNotChanged.
    std::int32_t (*OpenSettings)(RegionDisplayInfo* display, ItemBackground* background);
};

// The names the plug-ins load the library by (PluginLibrary maps ".dll" to ".so").
constexpr const char* kBackgroundLibraryFileName = "LXBackGround.dll";
constexpr const char* kBackgroundLibraryEntry = "GetBGFunctions";

using BackgroundLibraryEntry = BackgroundFunctions* (*)();
