// The built multi-colour text plug-in as the program loads it: through the registry, its entries
// without an editor and with null records, and with one its send data, frame block, player and
// preview of an area; the effect list it counts in the program's language files.

#include "model/settings/language_table.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugins/colour_text/colour_text_render.h"
#include "tests/plugins/colour_text/colour_text_render_support.h"
#include "tests/plugins/common/item_plugin_suite.h"
#include "tests/support/test_support.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPluginFolder = QStringLiteral(COLOUR_TEXT_PLUGIN_DIR);
const QString kLanguageFolder = QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language");
constexpr int kColourTextType = 7;

class ColourTextPlugin : public testsupport::ItemPluginSuite
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, kColourTextType); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        expectLoaded();
        area.display().pLanguageTable = language;
        area.item().Pages = 4;
    }

    static QWidget* openEditor()
    {
        if (editor == nullptr)
            editor = table->CreateEditor(parent, parent);
        return editor;
    }

    // The frames of entry 10's block for `effect`, its header left out.
    std::vector<std::uint8_t> framesOf(int effect)
    {
        area.item().Effect = effect;
        FrameDataResult out;
        table->BuildFrameData(&out, &area.item(), &area.display(), &area.context);
        std::vector<std::uint8_t> frames;
        if (out.data && out.length > colour_text::kFrameBlockHeaderBytes)
            frames.assign(out.data + colour_text::kFrameBlockHeaderBytes, out.data + out.length);
        table->FreeBuffer(out.data, kBufferPluginHeap);
        return frames;
    }

    colourtext::ColourTextArea area{
        colourtext::rtfOf({colourtext::ledRun(u"AB"_s, 12)}), {3, 2, 24, 16}, 2};
};

TEST_F(ColourTextPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + u"/Chromaglyph.so"_s),
              (QStringList{u"GetFunctions"_s, u"LumexaPluginAbi"_s}));
}

// Runs before any test opens the editor (the suite's tests run in order).
TEST_F(ColourTextPlugin, WithoutAnEditorEveryEntryGivesItsDefault)
{
    ASSERT_EQ(editor, nullptr);
    table->LoadItem(&area.item(), &area.display(), &area.context, 1);
    EXPECT_EQ(table->DestroyEditor(), -1);
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(table->BuildSendData(&area.item(), &area.display(), &area.context, 0), nullptr);
    FrameDataResult frames;
    frames.length = 7;
    EXPECT_EQ(table->BuildFrameData(&frames, &area.item(), &area.display(), &area.context),
              &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 7) << "the record is not touched";
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 1);
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &area.item(), &area.display(), &area.context),
              nullptr);
    EXPECT_EQ(length, 0);
    for (auto reserved :
         {table->Reserved13, table->Reserved14, table->Reserved15, table->Reserved16})
        EXPECT_EQ(reserved(0), 1);
    EXPECT_EQ(table->PreTranslateMessage(nullptr), 0);
    table->SetBorderPlugin(nullptr, nullptr);
}

TEST_F(ColourTextPlugin, BuffersComeFromItsHeapOnly)
{
    void* buffer = table->AllocBuffer(16, kBufferPluginHeap);
    EXPECT_NE(buffer, nullptr);
    table->FreeBuffer(buffer, kBufferPluginHeap);
    table->FreeBuffer(nullptr, kBufferPluginHeap);
    EXPECT_EQ(table->AllocBuffer(0, kBufferPluginHeap), nullptr);
    EXPECT_EQ(table->AllocBuffer(16, kBufferEditorLibrary), nullptr);
    // No border plug-in was handed over.
    EXPECT_EQ(table->AllocBuffer(16, kBufferBorderPlugin), nullptr);
}

TEST_F(ColourTextPlugin, EntriesWithNullRecordsGiveNothing)
{
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(table->BuildSendData(nullptr, &area.display(), &area.context, 0), nullptr);
    EXPECT_EQ(table->BuildSendData(&area.item(), nullptr, &area.context, 0), nullptr);
    EXPECT_EQ(table->BuildSendData(&area.item(), &area.display(), nullptr, 0), nullptr);
    EXPECT_EQ(table->BuildFrameData(nullptr, &area.item(), &area.display(), &area.context),
              nullptr);
    FrameDataResult frames;
    table->BuildFrameData(&frames, nullptr, &area.display(), &area.context);
    EXPECT_EQ(frames.data, nullptr);
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, nullptr, &area.display(), &area.context), nullptr);
    EXPECT_EQ(length, 0);
    // Without a length word to write it still draws.
    EXPECT_NE(table->RenderPreview(0, nullptr, &area.item(), &area.display(), &area.context),
              nullptr);

    // Entry 11 without frame data is -1; a block that cannot play starts no thread.
    std::vector<std::uint8_t> plane(32 * 64);
    FrameTarget target{int(plane.size()), plane.data(), plane.data(),
                       plane.data(),      nullptr,      nullptr};
    WorkerThread* started = reinterpret_cast<WorkerThread*>(&frames);
    EXPECT_EQ(table->StartFrameThread(&target, nullptr, &started), -1);
    EXPECT_EQ(table->StartFrameThread(&target, &frames, &started), -1);
    EXPECT_EQ(started, nullptr);
    std::uint8_t header[22] = {};
    frames.data = header;
    frames.length = int(sizeof header);
    frames.frameCount = 1;
    EXPECT_EQ(table->StartFrameThread(&target, &frames, &started), 0);
    EXPECT_EQ(started, nullptr);
}

TEST_F(ColourTextPlugin, SendsFramesAndPreviewsTheAreaAsItsEngineBuildsThem)
{
    ASSERT_NE(openEditor(), nullptr);
    const ItemSendData* sent =
        table->BuildSendData(&area.item(), &area.display(), &area.context, 5);
    ASSERT_NE(sent, nullptr);
    const colour_text::TextBlock expected =
        colour_text::BuildSendBlock(area.item(), area.display(), area.context);
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(std::vector<std::uint8_t>(sent->data, sent->data + sent->length), expected.bytes);

    area.display().nZoom = 2;
    int length = 0;
    const std::uint8_t* dots =
        table->RenderPreview(-1, &length, &area.item(), &area.display(), &area.context);
    ASSERT_NE(dots, nullptr);
    // 24 x 16 LEDs at zoom 2: rows of 144 bytes, 32 rows.
    EXPECT_EQ(length, 144 * 32);
}

TEST_F(ColourTextPlugin, ItsPlayerPlaysTheFrameBlockIntoTheScreen)
{
    ASSERT_NE(openEditor(), nullptr);
    FrameDataResult frames;
    table->BuildFrameData(&frames, &area.item(), &area.display(), &area.context);
    ASSERT_NE(frames.data, nullptr);
    EXPECT_EQ(frames.frameCount, 4);

    const int rowBytes = (area.display().nScreenWidth + 7) / 8;
    std::vector<std::uint8_t> planes(std::size_t(3 * rowBytes * area.display().nScreenHeight));
    const std::size_t planeBytes = planes.size() / 3;
    std::mutex planesMutex;
    FrameTarget target{
        int(planeBytes), planes.data(), planes.data() + planeBytes, planes.data() + 2 * planeBytes,
        nullptr,         &planesMutex};
    WorkerThread* started = nullptr;
    EXPECT_GE(table->StartFrameThread(&target, &frames, &started), 2);
    std::unique_ptr<WorkerThread> thread(started);
    ASSERT_NE(thread, nullptr);
    // The player has its own copy: the area may free its block at once.
    table->FreeBuffer(frames.data, kBufferPluginHeap);
    thread->postThreadMessage(kThreadMessagePlay);
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        const std::lock_guard lock(planesMutex);
        return std::any_of(planes.begin(), planes.end(), [](std::uint8_t b) { return b != 0; });
    }));
    thread->postThreadMessage(kThreadMessageQuit);
    EXPECT_TRUE(thread->join(5000));
}

TEST_F(ColourTextPlugin, EffectsFromTheCatalogueCountOnAreDrawnByTheMovie)
{
    ASSERT_NE(openEditor(), nullptr);
    // The English list names 14 effects: 12 (vertical squash) is one of them, 14 and beyond are
    // movie effects: 14 the movie's first style, 255 past its styles and combinations (dark).
    const std::vector<std::uint8_t> still = framesOf(13);
    ASSERT_FALSE(still.empty());
    EXPECT_NE(framesOf(12), still);
    const std::vector<std::uint8_t> firstStyle = framesOf(14);
    EXPECT_NE(firstStyle, still);
    EXPECT_NE(framesOf(255), still);
    // A table without the list counts no effect at all: 0 is the movie's first style.
    const LanguageTexts noList;
    area.display().pLanguageTable = &noList;
    EXPECT_EQ(framesOf(0), firstStyle);
}

TEST(ColourTextEffectList, EveryLanguageNamesTheFourteenBuiltInEffects)
{
    for (const QString& name : {u"English"_s, u"简体中文"_s}) {
        CLanguageTable table;
        table.ScanLanguageFolder(kLanguageFolder);
        ASSERT_FALSE(table.LoadLanguage(name).isEmpty()) << name.toStdString();
        const QList<LanguageTextEntry> effects = table.GetTextList(u"ChromaglyphEffects");
        ASSERT_EQ(effects.size(), colour_text::kBuiltInEffectCount) << name.toStdString();
        for (int i = 0; i < effects.size(); ++i) {
            EXPECT_EQ(effects[i].id, QString::number(i));
            EXPECT_FALSE(effects[i].text.isEmpty());
        }
    }
}

TEST_F(ColourTextPlugin, PreviewHoldsTheStrokeColourAndShowsAMovieEffectAsItStands)
{
    ASSERT_NE(openEditor(), nullptr);
    int length = 0;
    const auto preview = [&](ColorTextItemParams& params) {
        const std::uint8_t* dots =
            table->RenderPreview(-1, &length, &params, &area.display(), &area.context);
        return dots ? std::vector<std::uint8_t>(dots, dots + length) : std::vector<std::uint8_t>{};
    };

    // A colour past the screen's stroke list is set back to its first entry in the area.
    struct Case
    {
        int colorType;
        int stored;
        int kept;
    };
    for (const Case& c : {Case{2, 7, 7}, Case{2, 8, 0}, Case{1, 2, 2}, Case{1, 5, 0}, Case{0, 1, 0},
                          Case{2, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.colorType << " " << c.stored);
        area.display().nColorType = c.colorType;
        area.item().StrokeColor = c.stored;
        preview(area.item());
        EXPECT_EQ(area.item().StrokeColor, c.kept);
    }

    // "Zoom in" starts from nothing: the preview shows the text as the movie holds it instead.
    area.display().nColorType = 2;
    area.item().Effect = colour_text::kBuiltInEffectCount + 5;
    const std::vector<std::uint8_t> withText = preview(area.item());
    ASSERT_FALSE(withText.empty());
    ColorTextItemParams& withoutText = area.item();
    withoutText.Content = nullptr;
    withoutText.DataLength = 0;
    EXPECT_NE(withText, preview(withoutText));
}

} // namespace
