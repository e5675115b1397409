// The canvas as the user meets it, offscreen: dragging an area snaps it to its neighbour, Escape
// puts it back, an edge dragged into a dead corner of a cross-shaped screen stays put, a click
// after hovering picks the hovered area, and the plug-ins' pictures are drawn once per change.

#include "editor/canvas/screen_canvas.h"
#include "editor/tree/tree_commands.h"
#include "tests/editor/editor_test_support.h"

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/system_settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The view's part for the canvas: a pick on the canvas selects the tree node, and the tree's
// selection is shown on the canvas.
class TreeHost : public CanvasHost
{
public:
    explicit TreeHost(testsupport::TreeFixture& fixture)
        : m_fixture(fixture)
    {}
    void SelectArea(const ItemIndex& area) override { m_fixture.select(area); }
    QString NodeText(const ItemIndex& item) const override
    {
        return m_fixture.view.GetNodeText(item);
    }
    void ShowPage(int, int) override {}
    bool previewRunning() const override { return false; }

private:
    testsupport::TreeFixture& m_fixture;
};

class Canvas : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::loadLanguage(u"English"_s);
        theSystemSettings().usePullThreshold = true;
        theSystemSettings().pullThreshold = 5;
        QObject::connect(&fixture.events, &EditorEvents::selectionChanged, &canvas,
                         [this](ItemIndex item) {
                             canvas.SetItem(item);
                             canvas.ResizeToScreen();
                         });
        parent.resize(1000, 600);
        parent.show();
        canvas.show();
    }

    // A 128 x 32 screen at zoom 2 whose program holds text areas at the given dots.
    void makeScreen(const std::vector<AreaRect>& dots)
    {
        const int s = fixture.addScreen(false, 1, std::vector<int>(dots.size(), 1));
        screen = fixture.document.GetScreen(s);
        screen->StepZoom(false);
        for (size_t i = 0; i < dots.size(); ++i) {
            const AreaRect& d = dots[i];
            area(int(i))->SetRect(d.x * 2, d.y * 2, d.width * 2, d.height * 2);
        }
        fixture.select({s, 0, 0});
        // As the canvas toolbar does after a zoom step.
        canvas.ResizeToScreen();
    }

    CRegion* area(int index) const { return screen->GetProgram(0)->GetArea(index); }
    AreaRect dotsOf(int index) const
    {
        const CRegion* a = area(index);
        return {a->GetX(), a->GetY(), a->GetWidth(), a->GetHeight()};
    }
    // The canvas point of a dot (x, y).
    QPoint at(int x, int y) const { return {x * 2, kCanvasCaptionHeight + y * 2}; }

    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, canvas.mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }
    void hover(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void press(QPoint p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void dragTo(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void drag(QPoint from, QPoint to)
    {
        hover(from);
        press(from);
        dragTo((from + to) / 2);
        dragTo(to);
        release(to);
    }

    testsupport::TreeFixture fixture;
    QWidget parent;
    TreeHost host{fixture};
    CScreenCanvas canvas{fixture.document, host, CScreenCanvas::Form::Edit, &parent};
    CScreen* screen = nullptr;
};

TEST_F(Canvas, ShowsTheScreenAtItsZoomUnderTheCaption)
{
    makeScreen({{0, 0, 20, 16}});
    EXPECT_EQ(canvas.size(), QSize(256, 64 + kCanvasCaptionHeight));
    EXPECT_EQ(canvas.pos(), QPoint(10, 10));
    // The area's frame in the selected colour, one pixel inside its right edge.
    EXPECT_EQ(canvas.buffer().pixel(at(20, 5) - QPoint(1, 0)), 0xFFFFBA7Bu);
}

TEST_F(Canvas, DraggingAnAreaNearItsNeighbourSnapsItThere)
{
    makeScreen({{0, 0, 20, 16}, {40, 0, 20, 16}});
    // 18 dots to the left leaves a gap of 2 dots (4 pixels), within the pull of 5 dots.
    drag(at(50, 8), at(32, 8));
    EXPECT_EQ(dotsOf(1), (AreaRect{20, 0, 20, 16}));
    EXPECT_EQ(fixture.view.GetSelectedIndices(), (ItemIndex{0, 0, 1}));

    // Without snapping it stays where it was dropped.
    theSystemSettings().usePullThreshold = false;
    drag(at(30, 8), at(33, 8));
    EXPECT_EQ(dotsOf(1), (AreaRect{23, 0, 20, 16}));
}

TEST_F(Canvas, EscapeDuringADragPutsTheAreaBack)
{
    makeScreen({{10, 4, 20, 16}});
    hover(at(20, 10));
    press(at(20, 10));
    dragTo(at(40, 12));
    EXPECT_EQ(canvas.tracker().m_rect.left, 2 * 30);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &escape);
    EXPECT_EQ(canvas.tracker().m_rect, EdgeRect{});
    release(at(40, 12));
    EXPECT_EQ(dotsOf(0), (AreaRect{10, 4, 20, 16}));
}

TEST_F(Canvas, TheRightButtonCancelsADragAndTheReleaseThenPlacesNothing)
{
    // Within the pull of its neighbour: a release that placed it would snap it.
    makeScreen({{0, 0, 20, 16}, {23, 0, 20, 16}});
    hover(at(30, 8));
    press(at(30, 8));
    dragTo(at(40, 8));
    mouse(QEvent::MouseButtonPress, at(40, 8), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at(40, 8), Qt::RightButton, Qt::LeftButton);
    release(at(40, 8));
    EXPECT_EQ(dotsOf(1), (AreaRect{23, 0, 20, 16}));
}

TEST_F(Canvas, ReleasedAreasStayInsideTheScreenAndGrowToTheirMinimumSize)
{
    makeScreen({{10, 4, 20, 16}});
    // Dragged past the top left: it stops at the screen's corner.
    drag(at(20, 10), at(5, 2));
    EXPECT_EQ(dotsOf(0), (AreaRect{0, 0, 20, 16}));
    // The bottom-right handle pulled up and left: at least 16 x 8 dots.
    drag(at(20, 16) + QPoint(1, 1), at(2, 2));
    EXPECT_EQ(dotsOf(0), (AreaRect{0, 0, 16, 8}));
}

TEST_F(Canvas, AnEdgeDraggedIntoADeadCornerOfACrossShapedScreenStays)
{
    makeScreen({{20, 10, 20, 10}});
    // A cross of 64 x 32: the top and bottom parts are 32 wide, the middle 16 high.
    screen->screenType = 1;
    screen->crossTopX = 16, screen->crossTopWidth = 32, screen->crossTopHeight = 8;
    screen->crossCenterY = 8, screen->crossCenterWidth = 64, screen->crossCenterHeight = 16;
    screen->crossBottomX = 16, screen->crossBottomY = 24, screen->crossBottomWidth = 32;
    screen->crossBottomHeight = 8;
    area(0)->SetRect(2 * 2, 10 * 2, 20 * 2, 10 * 2);
    canvas.UpdateCanvas();
    // The top edge's handle, dragged up into the top-left corner.
    const QPoint topHandle = at(12, 10) - QPoint(0, 2);
    hover(topHandle);
    press(topHandle);
    dragTo(topHandle - QPoint(0, 10));
    EXPECT_EQ(canvas.tracker().m_rect.top, at(0, 10).y());
    release(topHandle - QPoint(0, 10));
    EXPECT_EQ(dotsOf(0), (AreaRect{2, 10, 20, 10}));
}

// A new cross-shaped screen is the smallest cross: its canvas shows the cross, not a rectangle,
// under a caption that fits its narrow bar.
TEST_F(Canvas, ASmallCrossShapedScreenShowsItsShapeUnderACaptionThatFits)
{
    const int s = fixture.addScreen(true, 1, {});
    screen = fixture.document.GetScreen(s);
    // Boards of 32 x 16 dots: one over two over one.
    screen->width = 64, screen->height = 48;
    screen->crossTopX = 16, screen->crossTopWidth = 32, screen->crossTopHeight = 16;
    screen->crossCenterY = 16, screen->crossCenterWidth = 64, screen->crossCenterHeight = 16;
    screen->crossBottomX = 16, screen->crossBottomY = 32, screen->crossBottomWidth = 32;
    screen->crossBottomHeight = 16;
    fixture.select({s, 0, -1});
    canvas.ResizeToScreen();
    ASSERT_EQ(canvas.size(), QSize(192, 144 + kCanvasCaptionHeight));

    // At zoom 3 a dot is the top-left 2 x 2 pixels of its cell.
    const auto dot = [this](int x, int y) {
        return canvas.buffer().pixel(x * 3, kCanvasCaptionHeight + y * 3);
    };
    constexpr QRgb kUnlitDot = 0xFF444444;
    for (const QPoint part : {QPoint(20, 2), QPoint(2, 20), QPoint(62, 20), QPoint(40, 45)})
        EXPECT_EQ(dot(part.x(), part.y()), kUnlitDot) << part.x() << ", " << part.y();
    for (const QPoint corner : {QPoint(2, 2), QPoint(60, 2), QPoint(2, 45), QPoint(60, 45)})
        EXPECT_NE(dot(corner.x(), corner.y()), kUnlitDot) << corner.x() << ", " << corner.y();

    const ShownCaption shown = canvas.CaptionShown();
    EXPECT_TRUE(shown.text.startsWith(canvas.Caption().left(canvas.Caption().indexOf(u"48") + 2)))
        << shown.text.toStdString();
    QFont captionFont = canvas.font();
    captionFont.setPointSize(shown.pointSize);
    EXPECT_LE(QFontMetrics(captionFont).horizontalAdvance(shown.text), canvas.width() - 8);
}

TEST_F(Canvas, AClickBesideTheLastHoveredAreaPicksItWithoutMovingIt)
{
    makeScreen({{0, 0, 20, 16}, {40, 0, 20, 16}});
    theSystemSettings().usePullThreshold = false;
    fixture.select({0, 0, 0});
    hover(at(50, 8));
    hover(at(100, 20));
    press(at(100, 20));
    release(at(100, 20));
    EXPECT_EQ(fixture.view.GetSelectedIndices(), (ItemIndex{0, 0, 1}));
    EXPECT_EQ(dotsOf(1), (AreaRect{40, 0, 20, 16}));
}

TEST_F(Canvas, ADeletedAreaIsNoLongerUnderTheCursor)
{
    makeScreen({{0, 0, 20, 16}, {40, 0, 20, 16}});
    hover(at(50, 8));
    fixture.select({0, 0, 1});
    fixture.view.commands().OnEditClear();
    ASSERT_EQ(screen->GetProgram(0)->GetAreaCount(), 1);
    EXPECT_EQ(canvas.rememberedArea(), nullptr);
    press(at(100, 20));
    release(at(100, 20));
    EXPECT_EQ(dotsOf(0), (AreaRect{0, 0, 20, 16}));
}

TEST_F(Canvas, PicturesAreDrawnOncePerChangeNotOnEveryRepaint)
{
    makeScreen({{0, 0, 20, 16}, {40, 0, 20, 16}});
    const int first = canvas.picturesRendered();
    canvas.UpdateCanvas();
    canvas.UpdateCanvas();
    EXPECT_EQ(canvas.picturesRendered(), first);
    // A move keeps the picture; a resize or an editor's change draws it again.
    drag(at(50, 8), at(52, 8));
    EXPECT_EQ(canvas.picturesRendered(), first);
    canvas.RedrawArea(*area(0));
    EXPECT_EQ(canvas.picturesRendered(), first + 1);
}

} // namespace
