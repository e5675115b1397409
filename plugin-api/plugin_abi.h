#pragma once

// Every plug-in exports, beside GetFunctions, the fingerprint of the shared records it was built
// against. The program refuses a plug-in whose fingerprint differs from its own, exactly as it
// skips one that does not load.

#include "plugin-api/border_plugin.h"
#include "plugin-api/item_plugin.h"

#include <cstdint>

// Raise when a record that crosses the seam changes meaning without changing size.
constexpr std::uint32_t kPluginAbiVersion = 1;

struct PluginAbiFingerprint
{
    std::uint32_t version = 0;
    std::uint32_t itemTableSize = 0;
    std::uint32_t borderTableSize = 0;
    std::uint32_t pluginMessageSize = 0;

    bool operator==(const PluginAbiFingerprint&) const = default;
};

inline PluginAbiFingerprint currentPluginAbi()
{
    return {kPluginAbiVersion, sizeof(ItemPluginFunctions), sizeof(BorderPluginFunctions),
            sizeof(PluginMessage)};
}

#define LUMEXA_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// The name of the exported fingerprint function.
#define LUMEXA_PLUGIN_ABI_SYMBOL "LumexaPluginAbi"

// Put once in every plug-in.
#define LUMEXA_DECLARE_PLUGIN_ABI()                                                           \
    LUMEXA_PLUGIN_EXPORT PluginAbiFingerprint LumexaPluginAbi() { return currentPluginAbi(); }
