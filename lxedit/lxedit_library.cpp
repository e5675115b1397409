// The editor library's table, its one export besides the fingerprint.

#include "lxedit/editor_functions.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/plugin_abi.h"

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT EditorFunctions* EditorGetFunctions()
{
    return editorFunctionTable();
}
