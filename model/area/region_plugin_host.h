#pragma once

// The item plug-in host that the areas of the project ask for their kind's plug-in: its table of
// entries and its editor. The shell's host registers itself while it lives; without one (the
// developer tools, tests of the model alone) every area finds no plug-in and loads, saves and
// checks its fields all the same.

class ItemPluginHost;
struct ItemPluginFunctions;

ItemPluginHost* RegionPluginHost();
void SetRegionPluginHost(ItemPluginHost* host);

// The table of the loaded plug-in of item plug-in type `type`; null without a host or plug-in.
ItemPluginFunctions* RegionPluginTable(int type);
