// The built calendar plug-in as the program loads it: through the registry, its send and preview
// entries, the entries the clock-type frame answers for it, and its page, which stays hidden
// until the program shows it.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugins/calendar/calendar_send.h"
#include "plugins/clock_common/clock_editor_entries.h"
#include "plugins/item_frame/item_frame.h"
#include "tests/plugins/calendar/calendar_item_support.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString kPluginFolder = QStringLiteral(CALENDAR_PLUGIN_DIR);
constexpr int kCalendarPluginType = 10;

class CalendarPlugin : public clocktest::ClockPluginTest
{
protected:
    static void SetUpTestSuite() { loadPlugin(kPluginFolder, kCalendarPluginType); }
    static void TearDownTestSuite() { unloadPlugin(); }

    void SetUp() override
    {
        ASSERT_NE(table, nullptr) << loadProblems();
        clocktest::setUpScreen(display, context, texts, 32, 2);
        item.params.useLunarDate = 1;
        item.params.useText = 1;
        item.params.text = u"欢迎"_s;
    }

    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    calendartest::CalendarItem item{0, 0, 64, 32};
};

TEST_F(CalendarPlugin, ExportsOnlyItsTableAndFingerprint)
{
    EXPECT_EQ(testsupport::exportedSymbols(kPluginFolder + u"/Almanac.so"_s),
              (QStringList{u"GetFunctions"_s, u"LumexaPluginAbi"_s}));
}

TEST_F(CalendarPlugin, SendDataIsTheRenderersAndReplacedOnEachCall)
{
    EXPECT_EQ(table->BuildSendData(&item.params, &display, nullptr, 0), nullptr);
    EXPECT_EQ(table->BuildSendData(nullptr, &display, &context, 0), nullptr);

    ItemSendData* first = table->BuildSendData(&item.params, &display, &context, 7);
    ASSERT_NE(first, nullptr);
    const QByteArray expected = calendar::BuildCalendarSendData(item.params, display);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first->data), first->length), expected);
    // The calendar keeps no tag.
    EXPECT_EQ(first->tag, 0);

    item.params.nShowType = 1;
    ItemSendData* second = table->BuildSendData(&item.params, &display, &context, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->data[0], 1);
}

TEST_F(CalendarPlugin, PreviewReportsItsPaddedRowsAndNothingInsideTooWideABorder)
{
    int length = -1;
    EXPECT_EQ(table->RenderPreview(0, &length, &item.params, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    // 3 bytes a dot, rows padded to 4 bytes: 63 dots make 189 bytes, padded to 192.
    item.params.rect.AreaW = 63;
    for (int dots : {1, 2, 3}) {
        display.nZoom = dots;
        const std::uint8_t* pixels =
            table->RenderPreview(0, &length, &item.params, &display, &context);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(length, (dots * 63 * 3 + 3) / 4 * 4 * dots * 32) << dots;
    }
    item.params.border.BorderType = 1;
    item.params.border.WidthMagic = 16;
    EXPECT_EQ(table->RenderPreview(0, &length, &item.params, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(CalendarPlugin, FrameEntriesStartNothingAndBuffersAreItsOwn)
{
    EXPECT_EQ(table->StartFrameThread(nullptr, nullptr, nullptr), 0);
    FrameDataResult frames;
    std::uint8_t leftOver = 0;
    frames.data = &leftOver;
    frames.length = 5;
    EXPECT_EQ(table->BuildFrameData(&frames, &item.params, &display, &context), &frames);
    EXPECT_EQ(frames.data, nullptr);
    EXPECT_EQ(frames.length, 0);

    void* own = table->AllocBuffer(16, 0);
    EXPECT_NE(own, nullptr);
    table->FreeBuffer(own, 0);
    // The calendar has no editor library.
    EXPECT_EQ(table->AllocBuffer(16, 1), nullptr);
    EXPECT_EQ(table->AllocBuffer(16, 3), nullptr);
}

TEST_F(CalendarPlugin, ThePageStaysHiddenAndUnboundWritesNothing)
{
    parent->show();
    QWidget* page = openEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVisible());
    // A second entry 0 gives the same page, still hidden.
    EXPECT_EQ(table->CreateEditor(parent, notify), page);
    EXPECT_FALSE(page->isVisible());

    table->LoadItem(&item.params, &display, &context, 1);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    item.params.rect.AreaW = 40;
    EXPECT_EQ(table->StoreItem(), 0);
    EXPECT_EQ(item.params.rect.AreaW, 40);
    parent->hide();
}

// Entry 0 of a calendar whose page cannot be made tells the user and gives no window, whether
// making it failed or threw.
class UnmadePage : public QWidget
{
public:
    void LoadItem(CalendarItemParams*, RegionDisplayInfo*, RegionContext*) {}
    int StoreItem() { return 0; }
    void SetBorderPlugin(BorderPluginFunctions*, QWidget*) {}
};

int toldFailures = 0;
void tellFailure(QWidget*)
{
    ++toldFailures;
}
UnmadePage* noPage(QWidget*, QWidget*)
{
    return nullptr;
}
UnmadePage* throwingPage(QWidget*, QWidget*)
{
    throw std::runtime_error("no window");
}

using Frame = item_frame::ItemFrame<item_frame::kCalendarTraits>;
template<UnmadePage* (*Make)(QWidget*, QWidget*)>
using UnmadeEntries = clock_common::ClockEditorEntries<UnmadePage, CalendarItemParams, Frame, Make,
                                                       false, &tellFailure>;

TEST(CalendarEntries, APageThatCannotBeMadeIsToldAndGivesNoWindow)
{
    EXPECT_EQ(UnmadeEntries<&noPage>::CreateEditor(nullptr, nullptr), nullptr);
    EXPECT_EQ(toldFailures, 1);
    EXPECT_EQ(UnmadeEntries<&throwingPage>::CreateEditor(nullptr, nullptr), nullptr);
    EXPECT_EQ(toldFailures, 2);
}

} // namespace
