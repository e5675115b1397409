// A plug-in built against other records: its fingerprint does not match the program's.

#include "plugin-api/plugin_abi.h"

namespace {
ItemPluginFunctions table{};
} // namespace

LUMEXA_PLUGIN_EXPORT PluginAbiFingerprint LumexaPluginAbi()
{
    PluginAbiFingerprint fingerprint = currentPluginAbi();
    fingerprint.itemTableSize += 8;
    return fingerprint;
}

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
