// The embedded editor library as the clock-type plug-ins bind it: a fake LXEdit that logs its
// calls, and a folder without one.

#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/item_frame/item_frame.h"

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "tests/fake-plugins/fake_plugin_log.h"
#include "tests/plugins/item_frame/fake_editor_library_location.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace item_frame;

using fakeeditor::kFakeFolder;
using fakeeditor::kFileName;

RegionDisplayInfo screen()
{
    RegionDisplayInfo display;
    display.nZoom = 2;
    display.nColorType = 1;
    display.nTextScan = 30;
    display.nImageScan = 127;
    display.nTextColorIndex = 3;
    display.nImageColorIndex = 4;
    display.nTextProcess = 5;
    return display;
}

TEST(EditorLibraryBinding, RecordsOfTheClockItems)
{
    const RegionDisplayInfo display = screen();
    std::uint8_t text[] = "abc";

    TimingItemParams timing;
    timing.border.BorderType = 1;
    timing.border.WidthMagic = 2;
    timing.rect = {8, 9, 64, 32};
    timing.VAlign_timing = kEditorAlignTop;
    timing.Back_Text_timing = text;
    timing.fixedTextLength = 3;
    const auto record = editorItemRecord(&timing, &display);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->borderWidth, 2);
    EXPECT_EQ(record->x, 8);
    EXPECT_EQ(record->y, 9);
    EXPECT_EQ(record->width, 64);
    EXPECT_EQ(record->height, 32);
    EXPECT_EQ(record->verticalAlign, kEditorAlignTop);
    EXPECT_EQ(record->continuousMode, 0);
    EXPECT_EQ(record->text, text);
    EXPECT_EQ(record->textLength, 3);
    EXPECT_EQ(record->zoom, 2);
    EXPECT_EQ(record->colorType, 1);
    EXPECT_EQ(record->multiLine, 0);
    EXPECT_EQ(record->textThreshold, 30);
    EXPECT_EQ(record->imageThreshold, 127);
    EXPECT_EQ(record->textColorIndex, 3);
    EXPECT_EQ(record->imageColorIndex, 4);
    EXPECT_EQ(record->textProcess, 5);

    // A border that is off has no width; the analog clock's text wraps.
    DialItemParams dial;
    dial.border.WidthMagic = 2;
    dial.VAlign_Dial = kEditorAlignBottom;
    const auto dialRecord = editorItemRecord(&dial, &display);
    ASSERT_TRUE(dialRecord);
    EXPECT_EQ(dialRecord->borderWidth, 0);
    EXPECT_EQ(dialRecord->multiLine, 1);
    EXPECT_EQ(dialRecord->verticalAlign, kEditorAlignBottom);

    TempItemParams temp;
    temp.fixedTextLength = 7;
    EXPECT_EQ(editorItemRecord(&temp, &display)->textLength, 7);

    EXPECT_FALSE(editorItemRecord(static_cast<TempItemParams*>(nullptr), &display));
    EXPECT_FALSE(editorItemRecord(&temp, nullptr));
}

TEST(EditorLibraryBinding, CallsReachTheLibraryAndItsTextComesBack)
{
    fakeplugins::clearCalls();
    EditorLibraryBinding binding;
    binding.setLocation(kFakeFolder, kFileName);
    ASSERT_TRUE(binding.load());
    EXPECT_TRUE(binding.isBound());

    QWidget dialog;
    QWidget* editor = binding.createEditor(&dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &dialog);

    const RegionDisplayInfo display = screen();
    TempItemParams temp;
    temp.rect = {0, 0, 32, 16};
    auto record = *editorItemRecord(&temp, &display);
    binding.loadEditor(editor, &record, 1);
    EditorRenderResult* rendered = binding.renderPlanes(editor, 1, &record);
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(rendered->length, 3);
    EXPECT_EQ(rendered->data[0], 0x81);

    binding.storeEditor(editor);
    takeEditorText(record, temp);
    ASSERT_EQ(temp.fixedTextLength, 6);
    EXPECT_EQ(std::memcmp(temp.Back_Text_Temp, "stored", 6), 0);
    EXPECT_EQ(temp.VAlign_Temp, kEditorAlignBottom);
    binding.freeBuffer(temp.Back_Text_Temp);

    EditorFrameCache cache;
    EXPECT_EQ(binding.renderFile(&cache, &record, nullptr, 0, u"English"), 1);

    // The renderer is not asked without an editor, a page or a record.
    EXPECT_EQ(binding.renderPlanes(nullptr, 1, &record), nullptr);
    EXPECT_EQ(binding.renderPlanes(editor, 0, &record), nullptr);
    EXPECT_EQ(binding.renderPlanes(editor, 1, nullptr), nullptr);

    EXPECT_EQ(fakeplugins::takeCalls(),
              (std::vector<std::string>{
                  "LXEdit CreateEditor",
                  "LXEdit LoadEditor show=1 0 0 0 32 16 0 0 2 1 0 30 127 3 4 5",
                  "LXEdit RenderPlanes page=1 0 0 0 32 16 0 0 2 1 0 30 127 3 4 5",
                  "LXEdit StoreEditor",
                  "LXEdit FreeBuffer",
                  "LXEdit RenderFile mode=0 0 0 0 32 16 2 6 2 1 0 30 127 3 4 5",
              }));
    delete editor;
    binding.unload();
    EXPECT_FALSE(binding.isBound());
}

TEST(EditorLibraryBinding, WithoutTheLibraryEveryCallIsSkipped)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    fakeplugins::clearCalls();
    EditorLibraryBinding binding;
    binding.setLocation(empty.path(), kFileName);
    EXPECT_FALSE(binding.load());

    QWidget dialog;
    EditorItemRecord record;
    EditorFrameCache cache;
    EXPECT_EQ(binding.createEditor(&dialog), nullptr);
    binding.loadEditor(&dialog, &record, 1);
    EXPECT_EQ(binding.renderPlanes(&dialog, 1, &record), nullptr);
    binding.storeEditor(&dialog);
    EXPECT_EQ(binding.allocBuffer(8), nullptr);
    std::uint8_t notTheLibrarys = 0;
    binding.freeBuffer(&notTheLibrarys);
    EXPECT_EQ(binding.renderFile(&cache, &record, nullptr, 1, u"English"), 0);
    EXPECT_TRUE(fakeplugins::calls().empty());
}

TEST(EditorLibraryBinding, FindsTheProgramsLibraryByItsFileName)
{
    EditorLibraryBinding binding;
    EXPECT_TRUE(binding.load());
    EXPECT_TRUE(binding.isBound());
    binding.unload();
}

// The entries of a plug-in with the embedded editor: the library is loaded when the first
// buffer of its kind is asked for.
using TimingFrame = ItemFrame<kTimingTraits>;
using TimerFrame = ItemFrame<kTimerTraits>;

TEST(EditorLibraryBinding, EditorBuffersThroughTheEntries)
{
    fakeplugins::clearCalls();
    const ItemPluginFunctions timing = TimingFrame::table({});
    EditorLibraryBinding& library = TimingFrame::state().editorLibrary;

    QTemporaryDir empty;
    library.setLocation(empty.path(), kFileName);
    EXPECT_EQ(timing.AllocBuffer(8, kBufferEditorLibrary), nullptr);
    std::uint8_t notTheLibrarys = 0;
    timing.FreeBuffer(&notTheLibrarys, kBufferEditorLibrary);

    library.setLocation(kFakeFolder, kFileName);
    void* text = timing.AllocBuffer(8, kBufferEditorLibrary);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(library.isBound());
    timing.FreeBuffer(text, kBufferEditorLibrary);
    library.unload();

    // The digital clock has no embedded editor: it never loads the library.
    const ItemPluginFunctions timer = TimerFrame::table({});
    TimerFrame::state().editorLibrary.setLocation(kFakeFolder, kFileName);
    EXPECT_EQ(timer.AllocBuffer(8, kBufferEditorLibrary), nullptr);
    EXPECT_FALSE(TimerFrame::state().editorLibrary.isBound());

    EXPECT_EQ(fakeplugins::takeCalls(),
              (std::vector<std::string>{"LXEdit AllocBuffer 8", "LXEdit FreeBuffer"}));
}

} // namespace
