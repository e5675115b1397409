#include "platform/threads/library_pin.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/plugin_loader.h"
#include "tests/player/plugin_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void codeOfTheProgram() {}

TEST(LibraryPin, PinsNothingOutsideALibraryThatCanBeUnloaded)
{
    const auto onTheHeap = std::make_unique<int>(0);
    const int onTheStack = 0;
    const struct
    {
        const char* what;
        const void* address;
    } cases[] = {
        {"no address", nullptr},
        {"the program's own code", reinterpret_cast<const void*>(&codeOfTheProgram)},
        {"the heap", onTheHeap.get()},
        {"the stack", &onTheStack},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(LibraryPin(c.address).isPinning()) << c.what;
}

TEST(LibraryPin, KeepsAnUnloadedPluginInMemoryUntilTheLastPinGoes)
{
    PluginLibrary library;
    ASSERT_TRUE(library.load(playertest::fakePlayerFolder(), QStringLiteral("FakePlayer.dll")))
        << library.errorString().toStdString();
    const QString path = library.filePath();
    const auto* code =
        reinterpret_cast<const void*>(library.functions<ItemPluginFunctions>()->StartFrameThread);
    {
        LibraryPin first(code);
        auto second = std::make_unique<LibraryPin>(code);
        EXPECT_TRUE(first.isPinning());
        library.unload();
        EXPECT_TRUE(playertest::isLoaded(path));
        second.reset();
        EXPECT_TRUE(playertest::isLoaded(path));
    }
    EXPECT_FALSE(playertest::isLoaded(path));
}

} // namespace
