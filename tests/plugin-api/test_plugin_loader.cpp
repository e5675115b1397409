#include "plugin-api/plugin_abi.h"
#include "plugin-api/plugin_loader.h"

#include <gtest/gtest.h>

namespace {

const QString kFolder = QStringLiteral(TEST_PLUGIN_DIR);

TEST(PluginLoader, FindsAPluginByItsFileNameAndCallsGetFunctions)
{
    EXPECT_EQ(PluginLibrary::libraryFileName(QStringLiteral("Scribelet.dll")),
              QStringLiteral("Scribelet.so"));
    PluginLibrary library;
    ASSERT_TRUE(library.load(kFolder, QStringLiteral("TestItem.dll")))
        << library.errorString().toStdString();
    auto* functions = library.functions<ItemPluginFunctions>();
    ASSERT_NE(functions, nullptr);
    ASSERT_NE(functions->AllocBuffer, nullptr);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(functions->AllocBuffer(7, 42)), 7);
    library.unload();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.functions<ItemPluginFunctions>(), nullptr);
}

TEST(PluginLoader, RefusesWhatDoesNotLoadOrDoesNotMatch)
{
    for (const char* file :
         {"TestWrongAbi.dll", "TestShortAbi.dll", "TestNoEntry.dll", "LXExcel.dll"}) {
        PluginLibrary library;
        EXPECT_FALSE(library.load(kFolder, QLatin1String(file))) << file;
        EXPECT_FALSE(library.isLoaded()) << file;
        EXPECT_FALSE(library.errorString().isEmpty()) << file;
        EXPECT_EQ(library.functions<ItemPluginFunctions>(), nullptr) << file;
    }
}

} // namespace
