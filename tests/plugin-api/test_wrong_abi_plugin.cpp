// A plug-in built against other records: its fingerprint does not match the program's.

#include "plugin-api/plugin_abi.h"

namespace {
ItemPluginFunctions table{};
} // namespace

LUMEXA_PLUGIN_EXPORT const PluginAbiFingerprint* LumexaPluginAbi()
{
    static const PluginAbiFingerprint fingerprint = [] {
        PluginAbiFingerprint other = currentPluginAbi();
        other.itemTableSize += 8;
        return other;
    }();
    return &fingerprint;
}

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
