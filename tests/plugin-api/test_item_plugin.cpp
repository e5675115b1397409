// A plug-in that loads: its table answers a marker through AllocBuffer, so the test can tell that
// GetFunctions of this very file was called.

#include "plugin-api/plugin_abi.h"

namespace {

void* alloc(int size, int kind)
{
    return kind == 42 ? reinterpret_cast<void*>(std::intptr_t(size)) : nullptr;
}

ItemPluginFunctions table = [] {
    ItemPluginFunctions functions{};
    functions.AllocBuffer = &alloc;
    return functions;
}();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
