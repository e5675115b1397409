// The background library's table, its one export besides the fingerprint.

#include "lxbackground/background_settings.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_abi.h"

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT BackgroundFunctions* GetBGFunctions()
{
    static BackgroundFunctions table{&OpenBackgroundSettings};
    return &table;
}
