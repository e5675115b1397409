// What the canvas toolbar does to the document: zoom steps, aligning an area against its
// neighbours or the screen's edge, and paging through an item's pages.

#include "editor/canvas/canvas_toolbar_actions.h"
#include "model/project/program.h"
#include "tests/editor/test_canvas_toolbar_project.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::ToolbarProject;

TEST(CanvasToolbarActions, ZoomStepsWithinOneToThreeAndSaysWhetherItChanged)
{
    struct Case
    {
        int zoom;
        bool in;
        bool changed;
        int after;
    } const cases[] = {
        {3, true, false, 3}, {1, false, false, 1}, {2, true, true, 3},
        {2, false, true, 1}, {1, true, true, 2},
    };
    for (const Case& c : cases) {
        ToolbarProject project(c.zoom);
        const int area = project.addArea({10, 4, 20, 8});
        EXPECT_EQ(ZoomScreen(project.document, {0, -1, -1}, c.in), c.changed)
            << "zoom " << c.zoom << (c.in ? " in" : " out");
        EXPECT_EQ(project.screen().zoom, c.after);
        // The area keeps its dots whatever the zoom.
        EXPECT_EQ(project.dots(area), (AreaRect{10, 4, 20, 8}));
    }
}

TEST(CanvasToolbarActions, AlignMovesAgainstTheNearestFacingNeighbourOrTheScreenEdge)
{
    struct Case
    {
        const char* what;
        int border;
        std::vector<AreaRect> others; // in dots, on the 128 x 32 screen
        AreaRect area;
        int direction;
        AreaRect expected;
        bool moved;
    } const cases[] = {
        {"already touching its left neighbour",
         0,
         {{0, 0, 20, 16}},
         {20, 0, 30, 16},
         kAlignLeft,
         {20, 0, 30, 16},
         false},
        {"nothing to its left", 2, {}, {40, 8, 30, 16}, kAlignLeft, {2, 8, 30, 16}, true},
        {"left neighbour entirely above",
         2,
         {{0, 0, 20, 8}},
         {40, 10, 30, 16},
         kAlignLeft,
         {2, 10, 30, 16},
         true},
        {"left neighbour touching at a corner",
         0,
         {{0, 0, 20, 10}},
         {40, 10, 30, 16},
         kAlignLeft,
         {20, 10, 30, 16},
         true},
        // The second lies further right but ends further left: the first is the one in the way.
        {"nearest right edge on the left",
         0,
         {{0, 0, 50, 10}, {10, 20, 20, 10}},
         {60, 5, 20, 20},
         kAlignLeft,
         {50, 5, 20, 20},
         true},
        {"an area to the right",
         0,
         {{100, 0, 20, 16}, {90, 20, 30, 8}},
         {10, 0, 20, 16},
         kAlignRight,
         {80, 0, 20, 16},
         true},
        {"nothing to the right",
         2,
         {{0, 0, 8, 8}},
         {10, 0, 20, 16},
         kAlignRight,
         {106, 0, 20, 16},
         true},
        {"an area above", 0, {{0, 0, 40, 10}}, {10, 20, 20, 8}, kAlignUp, {10, 10, 20, 8}, true},
        {"above but beside", 2, {{50, 0, 40, 10}}, {10, 20, 20, 8}, kAlignUp, {10, 2, 20, 8}, true},
        {"an area below", 0, {{0, 24, 40, 8}}, {10, 0, 20, 8}, kAlignDown, {10, 16, 20, 8}, true},
        {"nothing below", 0, {}, {10, 0, 20, 8}, kAlignDown, {10, 24, 20, 8}, true},
        {"maximise inside a border of 2",
         2,
         {{0, 0, 8, 8}},
         {40, 8, 30, 16},
         kAlignMaximise,
         {2, 2, 124, 28},
         true},
        {"maximise with no room inside the border",
         16,
         {},
         {40, 8, 30, 16},
         kAlignMaximise,
         {40, 8, 30, 16},
         false},
        {"no such direction", 0, {}, {40, 8, 30, 16}, 5, {40, 8, 30, 16}, false},
    };
    for (const Case& c : cases) {
        for (int zoom : {1, 3}) {
            ToolbarProject project(zoom);
            project.setBorder(c.border);
            for (const AreaRect& other : c.others)
                project.addArea(other);
            const int area = project.addArea(c.area);
            EXPECT_EQ(AlignArea(project.document, ToolbarProject::areaIndex(area), c.direction),
                      c.moved)
                << c.what << ", zoom " << zoom;
            EXPECT_EQ(project.dots(area), c.expected) << c.what << ", zoom " << zoom;
        }
    }
}

TEST(CanvasToolbarActions, AlignLeavesCrossShapedScreensAndNonAreasAlone)
{
    ToolbarProject project;
    const int area = project.addArea({40, 8, 30, 16});
    const ItemIndex notAnArea[] = {{-1, -1, -1}, {0, -1, -1}, {0, 0, -1}, {0, 0, 7}, {1, 0, 0}};
    for (const ItemIndex& selection : notAnArea)
        EXPECT_FALSE(AlignArea(project.document, selection, kAlignMaximise));

    project.screen().screenType = 1;
    for (int direction = kAlignLeft; direction <= kAlignMaximise; ++direction)
        EXPECT_FALSE(AlignArea(project.document, ToolbarProject::areaIndex(area), direction));
    EXPECT_EQ(project.dots(area), (AreaRect{40, 8, 30, 16}));
}

TEST(CanvasToolbarActions, PagesWrapAroundAndAreStoredInTheArea)
{
    using Step = std::optional<PageShown> (*)(CProjectDocument&, const ItemIndex&);
    struct Case
    {
        const char* what;
        int kind;
        int count;
        int current;
        Step step;
        std::vector<int> pages; // after each step; empty: the step does nothing
    } const cases[] = {
        {"next of three", 1, 3, 1, NextPage, {2, 3, 1}},
        {"previous of three", 1, 3, 1, PreviousPage, {3, 2, 1}},
        {"next of one", 1, 1, 1, NextPage, {}},
        {"previous of one", 1, 1, 1, PreviousPage, {1, 1}},
        {"next of none", 2, 0, 1, NextPage, {}},
        {"previous of none", 2, 0, 1, PreviousPage, {}},
        {"next from beyond the last", 8, 3, 5, NextPage, {1, 2}},
        {"previous from beyond the last", 8, 3, 5, PreviousPage, {3, 2}},
        {"a kind without pages", 4, 5, 1, NextPage, {}},
    };
    for (const Case& c : cases) {
        ToolbarProject project;
        const int index = project.addArea({0, 0, 32, 16}, c.kind);
        CRegion& area = project.area(index);
        area.SetPageCount(c.count);
        area.SetCurrentPage(c.current);
        const int count = area.GetPageCount();
        if (c.pages.empty()) {
            EXPECT_EQ(c.step(project.document, ToolbarProject::areaIndex(index)), std::nullopt)
                << c.what;
            EXPECT_EQ(area.GetCurrentPage(), c.current) << c.what;
        }
        for (int page : c.pages) {
            EXPECT_EQ(c.step(project.document, ToolbarProject::areaIndex(index)),
                      (PageShown{page, count}))
                << c.what;
            EXPECT_EQ(area.GetCurrentPage(), page) << c.what;
            EXPECT_EQ(area.GetPageCount(), count) << c.what;
        }
    }
    ToolbarProject empty;
    EXPECT_EQ(NextPage(empty.document, {0, 0, 0}), std::nullopt);
    EXPECT_EQ(PreviousPage(empty.document, {0, 0, -1}), std::nullopt);
}

} // namespace
