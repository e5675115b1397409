// Compiled once per fake item plug-in with FAKE_PLUGIN_NAME, its file name.

#include "tests/fake-plugins/fake_identity.h"

#include "plugin-api/plugin_abi.h"

const char* fakePluginName()
{
    return FAKE_PLUGIN_NAME;
}

LUMEXA_DECLARE_PLUGIN_ABI()
