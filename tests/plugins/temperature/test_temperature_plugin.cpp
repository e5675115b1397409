// The built temperature plug-in as the program loads it: through the registry, its send and
// preview entries, its buffers, and the editor library rendering the fixed text into the send data
// with or without the page.

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString kPluginFolder = QStringLiteral(TEMPERATURE_PLUGIN_DIR);
constexpr int kTemperaturePluginType = 6;

using clocktest::readBigEndian;

class TemperaturePlugin : public clocktest::ClockPluginTest
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, kTemperaturePluginType); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << loadProblems();
        clocktest::setUpScreen(display, context, texts, 32, 0);
        params.rect = {0, 0, 64, 32};
        params.FontType = QStringLiteral("LX_Font");
        params.FontSize = 9;
    }

    void TearDown() override
    {
        if (table != nullptr && params.Back_Text_Temp != nullptr)
            table->FreeBuffer(params.Back_Text_Temp, 1);
    }

    // A fixed text in the program's LED face, in the editor library's buffer as the program's
    // loader makes it.
    void setFixedText()
    {
        const char rtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs20 88}";
        auto* text = static_cast<std::uint8_t*>(table->AllocBuffer(int(sizeof rtf - 1), 1));
        ASSERT_NE(text, nullptr);
        std::memcpy(text, rtf, sizeof rtf - 1);
        params.Back_Text_Temp = text;
        params.fixedTextLength = int(sizeof rtf - 1);
    }

    // Whether any background bit of the send data is set.
    static bool backgroundLit(const QByteArray& data)
    {
        const QByteArray planes = data.mid(20, readBigEndian(data, 15, 4) - 20);
        return !planes.isEmpty() && planes.count('\0') < planes.size();
    }

    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    TempItemParams params;
};

TEST_F(TemperaturePlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Temp.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

TEST_F(TemperaturePlugin, SendDataIsReplacedOnEachCallWithTheCorrectionHeld)
{
    params.TemperatureCorrection = -5;
    ItemSendData* first = table->BuildSendData(&params, &display, &context, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, 5);
    EXPECT_EQ(quint8(first->data[1]), 3);
    EXPECT_EQ(quint8(first->data[8]), 0x85);
    // The glyph block follows one plane of 64 x 32 dots.
    const QByteArray data(reinterpret_cast<const char*>(first->data), first->length);
    EXPECT_EQ(readBigEndian(data, 15, 4), 20u + 64 * 32 / 8);

    params.TemperatureCorrection = -200; // from a damaged file
    ItemSendData* second = table->BuildSendData(&params, &display, &context, 6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(quint8(second->data[8]), 0x94);
    EXPECT_EQ(second->tag, 6);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);
}

TEST_F(TemperaturePlugin, PreviewIsTheAreaInDotsAndNothingWithoutRecordsOrInside)
{
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table->RenderPreview(0, &length, nullptr, &display, &context), nullptr);
    for (int dots : {1, 2, 3}) {
        display.nZoom = dots;
        EXPECT_NE(table->RenderPreview(0, &length, &params, &display, &context), nullptr);
        EXPECT_EQ(length, 16 * dots * dots * 64 * 32);
    }
    params.border.BorderType = 1;
    params.border.WidthMagic = 16;
    length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(TemperaturePlugin, NoFramesAndBuffersFromTheirOwners)
{
    std::uint8_t block = 0;
    FrameDataResult frames;
    frames.data = &block;
    frames.length = 9;
    EXPECT_EQ(table->BuildFrameData(&frames, &params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 0);
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);

    void* text = table->AllocBuffer(16, 1);
    EXPECT_NE(text, nullptr);
    table->FreeBuffer(text, 1);
    void* own = table->AllocBuffer(16, 0);
    EXPECT_NE(own, nullptr);
    table->FreeBuffer(own, 0);
    EXPECT_EQ(table->AllocBuffer(16, 3), nullptr);
}

// The editor library renders the fixed text from the item's own record: the send data carries it
// before the page was ever opened (a send, or lxtool's image, without the page), as after.
TEST_F(TemperaturePlugin, TheFixedTextLightsTheSendDataWithOrWithoutThePage)
{
    setFixedText();
    const auto sentBytes = [&] {
        const ItemSendData* sent = table->BuildSendData(&params, &display, &context, 0);
        return sent != nullptr ? QByteArray(reinterpret_cast<const char*>(sent->data), sent->length)
                               : QByteArray();
    };
    const auto previewBytes = [&] {
        int length = 0;
        const std::uint8_t* shown = table->RenderPreview(0, &length, &params, &display, &context);
        return QByteArray(reinterpret_cast<const char*>(shown), shown != nullptr ? length : 0);
    };
    const QByteArray beforeThePage = sentBytes();
    ASSERT_FALSE(beforeThePage.isEmpty());
    EXPECT_TRUE(backgroundLit(beforeThePage));
    const QByteArray shownBeforeThePage = previewBytes();

    ASSERT_NE(openEditor(), nullptr);
    table->LoadItem(&params, &display, &context, 1);
    EXPECT_EQ(sentBytes(), beforeThePage);

    EXPECT_EQ(previewBytes(), shownBeforeThePage);

    // The text moved out of the area leaves the background dark.
    params.BackX = 64;
    EXPECT_FALSE(backgroundLit(sentBytes()));
    EXPECT_NE(previewBytes(), shownBeforeThePage);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
