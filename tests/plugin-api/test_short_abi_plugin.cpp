// A plug-in built when the fingerprint was shorter: the program must refuse it by the size that
// leads the record, without reading past the record's end.

#include "plugin-api/plugin_abi.h"

namespace {
const std::uint32_t shortFingerprint[] = {3 * sizeof(std::uint32_t), kPluginAbiVersion,
                                          sizeof(ItemPluginFunctions)};
ItemPluginFunctions table{};
} // namespace

LUMEXA_PLUGIN_EXPORT const PluginAbiFingerprint* LumexaPluginAbi()
{
    return reinterpret_cast<const PluginAbiFingerprint*>(shortFingerprint);
}

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
