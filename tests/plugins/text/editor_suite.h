#pragma once

// The built text plug-in as the program loads it (through the registry), with the English texts
// and a window for its editor: what the suites that drive the editor page share.

#include "tests/plugins/common/item_plugin_suite.h"

namespace testsupport {

class TextEditorSuite : public ItemPluginSuite
{
protected:
    static void SetUpTestSuite() { loadPlugin(); }
    static void TearDownTestSuite() { unloadPlugin(); }

    static void loadPlugin()
    {
        ItemPluginSuite::loadPlugin(QStringLiteral(TEXT_PLUGIN_DIR), kTextPluginType);
    }

    static constexpr int kTextPluginType = 1;
};

} // namespace testsupport
