#pragma once

// A suite over the built movie plug-in as the program loads it: through the registry, with its
// page and the border plug-in's window beside it, kept open across the suite's tests.

#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include <gtest/gtest.h>

namespace flashtest {

class FlashPluginTest : public clocktest::ClockPluginTest
{
protected:
    static constexpr int kFlashPluginType = 9;

    static void SetUpTestSuite()
    {
        loadPlugin(QStringLiteral(FLASH_PLUGIN_DIR), kFlashPluginType);
        if (table != nullptr)
            openEditor();
    }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << loadProblems();
        ASSERT_NE(editor, nullptr);
    }
};

} // namespace flashtest
