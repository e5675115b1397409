#include "model/area/region_plugin_host.h"

#include "plugin-api/item/item_plugin_host.h"

namespace {

// Only the user-interface thread builds, loads and saves areas.
ItemPluginHost* registeredHost = nullptr;

} // namespace

ItemPluginHost* RegionPluginHost()
{
    return registeredHost;
}

void SetRegionPluginHost(ItemPluginHost* host)
{
    registeredHost = host;
}

ItemPluginFunctions* RegionPluginTable(int type)
{
    return registeredHost && type != 0 ? registeredHost->GetPluginFunctions(type) : nullptr;
}
