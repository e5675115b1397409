// The entries every clock-type plug-in answers alike, through the tables the frame builds with
// each plug-in's differences.

#include "plugins/clock_common/clock_entries.h"
#include "plugins/item_frame/item_frame.h"

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_params_common.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using namespace item_frame;
using namespace clock_common;

using TimerFrame = ItemFrame<kTimerTraits>;
using TempFrame = ItemFrame<kTempTraits>;
using CalendarFrame = ItemFrame<kCalendarTraits>;

const ItemPluginFunctions timerTable = TimerFrame::table({});
const ItemPluginFunctions tempTable = TempFrame::table({});
const ItemPluginFunctions calendarTable = CalendarFrame::table({});

TEST(ClockFrameEntries, FrameEntriesAnswerPerPlugin)
{
    struct Case
    {
        const char* name;
        const ItemPluginFunctions& table;
        int frameThread;
        bool clearsLength;
    };
    const Case cases[] = {{"Timer", timerTable, 1, false},
                          {"Temp", tempTable, 1, true},
                          {"Almanac", calendarTable, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.table.StartFrameThread(nullptr, nullptr, nullptr), c.frameThread) << c.name;
        for (auto reserved :
             {c.table.Reserved13, c.table.Reserved14, c.table.Reserved15, c.table.Reserved16})
            EXPECT_EQ(reserved(7), 1) << c.name;

        std::uint8_t block = 0;
        FrameDataResult frames;
        frames.data = &block;
        frames.length = 40;
        frames.frameCount = 3;
        EXPECT_EQ(c.table.BuildFrameData(&frames, nullptr, nullptr, nullptr), &frames) << c.name;
        EXPECT_EQ(frames.data, nullptr) << c.name;
        EXPECT_EQ(frames.length, c.clearsLength ? 0 : 40) << c.name;
        EXPECT_EQ(frames.frameCount, 3) << c.name;
        EXPECT_EQ(c.table.BuildFrameData(nullptr, nullptr, nullptr, nullptr), nullptr) << c.name;

        c.table.Reserved5();
        c.table.Reserved6(1);
        c.table.Reserved7(1);
    }
}

TEST(ClockFrameEntries, PluginEntriesGoIntoTheTable)
{
    const auto storeItem = []() { return 0; };
    const ItemPluginFunctions table = TimerFrame::table({.StoreItem = storeItem});
    EXPECT_EQ(table.StoreItem, +storeItem);
    EXPECT_EQ(table.FreeBuffer, &TimerFrame::FreeBuffer);
    EXPECT_EQ(table.SetBorderPlugin, &TimerFrame::SetBorderPlugin);
}

TEST(ClockFrameEntries, SendDataKeepsItsRecordAndReplacesItsBytes)
{
    ItemSendData* first = TimerFrame::storeSendData({1, 2, 3}, 9);
    ASSERT_NE(first, nullptr);
    const std::uint8_t* firstBytes = first->data;
    EXPECT_EQ(first->length, 3);
    EXPECT_EQ(first->tag, 9);

    ItemSendData* second = TimerFrame::storeSendData({4, 5, 6, 7, 8, 9, 10, 11}, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->length, 8);
    EXPECT_EQ(second->data[0], 4);
    EXPECT_EQ(second->tag, 0);
    // The first build's bytes are released (the sanitizer build catches a later read of them).
    EXPECT_NE(second->data, firstBytes);

    EXPECT_EQ(TimerFrame::storeSendData({}, 0)->data, nullptr);

    // The calendar never writes the third word.
    ItemSendData* calendar = CalendarFrame::storeSendData({1}, 5);
    EXPECT_EQ(calendar->tag, 0);
    EXPECT_NE(calendar, first);
}

std::vector<int> borderAllocations;

void* borderAlloc(int size, int kind)
{
    borderAllocations.push_back(kind);
    return new std::uint8_t[std::size_t(size)]();
}

TEST(ClockFrameEntries, BuffersByKind)
{
    auto* heap = static_cast<std::uint8_t*>(timerTable.AllocBuffer(16, kBufferPluginHeap));
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap[15], 0);
    timerTable.FreeBuffer(heap, kBufferPluginHeap);
    timerTable.FreeBuffer(nullptr, kBufferPluginHeap);

    // No other kind, and none of the embedded editor's in a plug-in without it.
    EXPECT_EQ(timerTable.AllocBuffer(16, 3), nullptr);
    EXPECT_EQ(timerTable.AllocBuffer(16, -1), nullptr);
    EXPECT_EQ(timerTable.AllocBuffer(16, kBufferEditorLibrary), nullptr);
    EXPECT_EQ(timerTable.AllocBuffer(-1, kBufferPluginHeap), nullptr);
    std::uint8_t notOurs = 0;
    timerTable.FreeBuffer(&notOurs, 3);
    timerTable.FreeBuffer(&notOurs, kBufferEditorLibrary);

    // Border buffers: none before the border plug-in is handed over, then its allocator's.
    EXPECT_EQ(timerTable.AllocBuffer(8, kBufferBorderPlugin), nullptr);
    BorderPluginFunctions border{};
    border.AllocBuffer = &borderAlloc;
    timerTable.SetBorderPlugin(&border, nullptr);
    void* pattern = timerTable.AllocBuffer(8, kBufferBorderPlugin);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(borderAllocations, std::vector<int>{kBufferBorderPlugin});
    // The program releases an area's custom border pattern through the item plug-in; the
    // sanitizer build reports it when it leaks or is released the wrong way.
    timerTable.FreeBuffer(pattern, kBufferBorderPlugin);
    timerTable.SetBorderPlugin(nullptr, nullptr);
}

// A plug-in's renderer: two bytes and the planes of one dark 8 x 6 LED picture; each throws
// when told to, as a renderer may when a picture cannot be made.
bool renderFails = false;

template<class Params> QByteArray twoBytes(const Params&, const RegionDisplayInfo&)
{
    if (renderFails)
        throw std::bad_alloc();
    return QByteArray("\x01\x02", 2);
}

template<class Params>
std::optional<PreviewPlanes> darkPreview(const Params&, const RegionDisplayInfo&)
{
    if (renderFails)
        throw std::runtime_error("no picture");
    return PreviewPlanes{std::vector<std::uint8_t>(6, 0), {0, 8, 6}};
}

using TimerRender = ClockRenderEntries<TimerFrame, TimerItemParams, &twoBytes<TimerItemParams>,
                                       &darkPreview<TimerItemParams>>;
using CalendarRender =
    ClockRenderEntries<CalendarFrame, CalendarItemParams, &twoBytes<CalendarItemParams>,
                       &darkPreview<CalendarItemParams>, SendRecords::ItemScreenAndContext>;

// Entries 4 and 12 around a renderer: no record, no result; a renderer that throws gives what no
// record gives; the calendar builds nothing without its context.
TEST(ClockRenderEntries, RecordsAndFailuresOfTheRenderer)
{
    renderFails = false;
    TimerItemParams clock;
    CalendarItemParams calendar;
    RegionDisplayInfo display;
    display.nZoom = 1;
    display.nColorType = 0;
    RegionContext context;

    const ItemSendData* sent = TimerRender::BuildSendData(&clock, &display, nullptr, 7);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->length, 2);
    EXPECT_EQ(sent->tag, 7);
    EXPECT_EQ(TimerRender::BuildSendData(nullptr, &display, &context, 0), nullptr);
    EXPECT_EQ(TimerRender::BuildSendData(&clock, nullptr, &context, 0), nullptr);
    EXPECT_EQ(CalendarRender::BuildSendData(&calendar, &display, nullptr, 0), nullptr);
    EXPECT_NE(CalendarRender::BuildSendData(&calendar, &display, &context, 0), nullptr);

    int length = -1;
    EXPECT_NE(TimerRender::RenderPreview(0, &length, &clock, &display, &context), nullptr);
    EXPECT_GT(length, 0);
    EXPECT_EQ(TimerRender::RenderPreview(0, &length, &clock, &display, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(TimerRender::RenderPreview(0, nullptr, &clock, &display, &context), nullptr);

    renderFails = true;
    EXPECT_EQ(TimerRender::BuildSendData(&clock, &display, &context, 0), nullptr);
    length = -1;
    EXPECT_EQ(TimerRender::RenderPreview(0, &length, &clock, &display, &context), nullptr);
    EXPECT_EQ(length, 0);
    renderFails = false;
}

} // namespace
