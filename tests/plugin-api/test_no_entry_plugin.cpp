// A library with the right fingerprint but no GetFunctions entry.

#include "plugin-api/plugin_abi.h"

LUMEXA_DECLARE_PLUGIN_ABI()
