// The built count plug-in as the program loads it: through the registry, its send and preview
// entries on a count area, and its buffers. The background text is rendered through the editor
// library the plug-in binds itself, with or without its page open.

#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/count/count_parts.h"
#include "plugins/count/count_render.h"
#include "plugins/item_frame/drawing/clock_preview.h"
#include "plugins/item_frame/item_plugin_traits.h"
#include "tests/plugins/count/count_area_support.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString kPluginFolder = QStringLiteral(COUNT_PLUGIN_DIR);
constexpr int kCountPluginType = 5;

class CountPlugin : public clocktest::ClockPluginTest
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, kCountPluginType); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << loadProblems();
        clocktest::setUpScreen(display, context, texts, 32, 1);
        // Over long ago: the preview does not change while a test runs.
        params = counttest::countArea(8, 0, 64, 32, {2001, 1, 1, 0, 0, 0});
    }

    void TearDown() override
    {
        if (text != nullptr)
            table->FreeBuffer(text, 1);
    }

    // A background text in a buffer of the editor library, as the project loader gives it.
    void attachText(const QString& words)
    {
        TimingItemParams scratch;
        counttest::BackgroundText stored(words, qRgb(255, 0, 0));
        stored.attachTo(scratch);
        text = table->AllocBuffer(scratch.fixedTextLength, 1);
        ASSERT_NE(text, nullptr);
        std::memcpy(text, scratch.Back_Text_timing, std::size_t(scratch.fixedTextLength));
        params.Back_Text_timing = static_cast<std::uint8_t*>(text);
        params.fixedTextLength = scratch.fixedTextLength;
    }

    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    TimingItemParams params;
    void* text = nullptr;
};

TEST_F(CountPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + QStringLiteral("/Timing.so")),
              (QStringList{QStringLiteral("GetFunctions"), QStringLiteral("LumexaPluginAbi")}));
}

TEST_F(CountPlugin, SendDataIsTheCountsAndReplacedOnEachCall)
{
    attachText(QStringLiteral("COUNT"));
    ItemSendData* first = table->BuildSendData(&params, &display, &context, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, 5);
    const QByteArray expected =
        count::BuildCountSendData(params, display, &counttest::editorLibrary());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first->data), first->length), expected);
    // The background text is there: the glyphs start after its planes.
    EXPECT_GT(clocktest::readBigEndian(expected, 27, 4), 40u);

    params.FontClr_timing = 2;
    ItemSendData* second = table->BuildSendData(&params, &display, &context, 6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(quint8(second->data[2]), 2);
    EXPECT_EQ(second->tag, 6);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);
    EXPECT_EQ(table->BuildSendData(&params, nullptr, &context, 0), nullptr);
}

TEST_F(CountPlugin, PreviewIsTheCountInDotsAndNothingWithoutItsRecords)
{
    attachText(QStringLiteral("AT"));
    // Any moment from now on shows the count that is over.
    const auto planes = count::RenderCountPreview(
        params, display, count::CountNowSeconds(clock_common::CurrentWallClock()),
        &counttest::editorLibrary());
    ASSERT_TRUE(planes);
    for (int dots : {1, 2, 3}) {
        SCOPED_TRACE(dots);
        display.nZoom = dots;
        int length = -1;
        const std::uint8_t* pixels = table->RenderPreview(0, &length, &params, &display, &context);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(length, 16 * dots * dots * 64 * 32);
        item_frame::ClockPreviewBuffer own;
        int ownLength = 0;
        const std::uint8_t* expected =
            own.expand(item_frame::kTimingTraits, planes->planes.planes, planes->area,
                       display.nColorType, dots, &ownLength);
        ASSERT_EQ(ownLength, length);
        EXPECT_EQ(std::memcmp(pixels, expected, std::size_t(length)), 0);
    }

    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table->RenderPreview(0, &length, nullptr, &display, &context), nullptr);
    params.border.BorderType = 1;
    params.border.WidthMagic = 16;
    EXPECT_EQ(table->RenderPreview(0, &length, &params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(CountPlugin, BuffersAndTheEntriesThatDoNothing)
{
    void* own = table->AllocBuffer(16, 0);
    EXPECT_NE(own, nullptr);
    table->FreeBuffer(own, 0);
    EXPECT_EQ(table->AllocBuffer(16, 3), nullptr);
    FrameDataResult frames;
    std::uint8_t byte = 0;
    frames.data = &byte;
    frames.length = 7;
    EXPECT_EQ(table->BuildFrameData(&frames, &params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 7);
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
}

} // namespace
