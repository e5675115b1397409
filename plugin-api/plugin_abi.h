#pragma once

// Every plug-in exports, beside GetFunctions, the fingerprint of the shared records it was built
// against. The program refuses a plug-in whose fingerprint differs from its own, exactly as it
// skips one that does not load.

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/item/item_params_excel.h"
#include "plugin-api/item/item_params_flash.h"
#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/item/item_params_sensor.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/region_records.h"

#include <cstdint>

// Raise when a record that crosses the seam changes meaning without changing size.
constexpr std::uint32_t kPluginAbiVersion = 4;

struct PluginAbiFingerprint
{
    // The fingerprint grows as records join the seam; its own size comes first, so that one of
    // another size is refused before the rest of it is read.
    std::uint32_t fingerprintSize = 0;
    std::uint32_t version = 0;
    std::uint32_t itemTableSize = 0;
    std::uint32_t borderTableSize = 0;
    std::uint32_t borderSettingsSize = 0;
    std::uint32_t pluginMessageSize = 0;
    std::uint32_t itemSendDataSize = 0;
    std::uint32_t frameDataResultSize = 0;
    std::uint32_t frameTargetSize = 0;
    std::uint32_t regionDisplayInfoSize = 0;
    std::uint32_t regionContextSize = 0;
    // The plug-ins look texts up in the program's language texts with lookups of their own copy
    // of this library, so they read the texts and their entries directly.
    std::uint32_t languageTableSize = 0;
    std::uint32_t languageTextEntrySize = 0;
    // The parameter blocks, in the order of the area kinds, and the records they point to.
    std::uint32_t textBlockSize = 0;
    std::uint32_t hyperTextBlockSize = 0;
    std::uint32_t hyperTextPageSize = 0;
    std::uint32_t timerBlockSize = 0;
    std::uint32_t dialBlockSize = 0;
    std::uint32_t timingBlockSize = 0;
    std::uint32_t tempBlockSize = 0;
    std::uint32_t colorTextBlockSize = 0;
    std::uint32_t excelBlockSize = 0;
    std::uint32_t flashBlockSize = 0;
    std::uint32_t calendarBlockSize = 0;
    std::uint32_t calendarHolidaySize = 0;
    std::uint32_t sensorBlockSize = 0;
    // The embedded editor library's table and records (it carries the same fingerprint).
    std::uint32_t editorTableSize = 0;
    std::uint32_t editorItemRecordSize = 0;
    std::uint32_t editorRenderResultSize = 0;
    std::uint32_t editorFrameCacheSize = 0;
    // The picture background library's table (it carries the same fingerprint).
    std::uint32_t backgroundTableSize = 0;

    bool operator==(const PluginAbiFingerprint&) const = default;
};

inline PluginAbiFingerprint currentPluginAbi()
{
    PluginAbiFingerprint fingerprint;
    fingerprint.fingerprintSize = sizeof(PluginAbiFingerprint);
    fingerprint.version = kPluginAbiVersion;
    fingerprint.itemTableSize = sizeof(ItemPluginFunctions);
    fingerprint.borderTableSize = sizeof(BorderPluginFunctions);
    fingerprint.borderSettingsSize = sizeof(BorderSettings);
    fingerprint.pluginMessageSize = sizeof(PluginMessage);
    fingerprint.itemSendDataSize = sizeof(ItemSendData);
    fingerprint.frameDataResultSize = sizeof(FrameDataResult);
    fingerprint.frameTargetSize = sizeof(FrameTarget);
    fingerprint.regionDisplayInfoSize = sizeof(RegionDisplayInfo);
    fingerprint.regionContextSize = sizeof(RegionContext);
    fingerprint.languageTableSize = sizeof(LanguageTexts);
    fingerprint.languageTextEntrySize = sizeof(LanguageTextEntry);
    fingerprint.textBlockSize = sizeof(TextItemParams);
    fingerprint.hyperTextBlockSize = sizeof(HyperTextItemParams);
    fingerprint.hyperTextPageSize = sizeof(HyperTextPage);
    fingerprint.timerBlockSize = sizeof(TimerItemParams);
    fingerprint.dialBlockSize = sizeof(DialItemParams);
    fingerprint.timingBlockSize = sizeof(TimingItemParams);
    fingerprint.tempBlockSize = sizeof(TempItemParams);
    fingerprint.colorTextBlockSize = sizeof(ColorTextItemParams);
    fingerprint.excelBlockSize = sizeof(ExcelItemParams);
    fingerprint.flashBlockSize = sizeof(FlashItemParams);
    fingerprint.calendarBlockSize = sizeof(CalendarItemParams);
    fingerprint.calendarHolidaySize = sizeof(CalendarHoliday);
    fingerprint.sensorBlockSize = sizeof(SensorItemParams);
    fingerprint.editorTableSize = sizeof(EditorFunctions);
    fingerprint.editorItemRecordSize = sizeof(EditorItemRecord);
    fingerprint.editorRenderResultSize = sizeof(EditorRenderResult);
    fingerprint.editorFrameCacheSize = sizeof(EditorFrameCache);
    fingerprint.backgroundTableSize = sizeof(BackgroundFunctions);
    return fingerprint;
}

// True when `fingerprint` (of whatever size) is the program's own.
inline bool matchesCurrentPluginAbi(const PluginAbiFingerprint* fingerprint)
{
    return fingerprint && fingerprint->fingerprintSize == sizeof(PluginAbiFingerprint) &&
           *fingerprint == currentPluginAbi();
}

#define LUMEXA_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// The name of the exported fingerprint function. It returns a pointer, never the record by value:
// a record returned by value changes the calling convention when its size changes.
#define LUMEXA_PLUGIN_ABI_SYMBOL "LumexaPluginAbi"
using PluginAbiEntry = const PluginAbiFingerprint* (*)();

// Put once in every plug-in.
#define LUMEXA_DECLARE_PLUGIN_ABI()                                                                \
    LUMEXA_PLUGIN_EXPORT const PluginAbiFingerprint* LumexaPluginAbi()                             \
    {                                                                                              \
        static const PluginAbiFingerprint fingerprint = currentPluginAbi();                        \
        return &fingerprint;                                                                       \
    }
