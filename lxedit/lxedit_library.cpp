// The editor library's table, the one export besides the fingerprint.

#include "plugin-api/editor_library.h"
#include "plugin-api/plugin_abi.h"

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT EditorFunctions* EditorGetFunctions()
{
    static EditorFunctions functions{};
    return &functions;
}
