// The program view as the main window holds it: it shows what the tree selects, Delete always
// deletes the tree's selection, the arrow keys step the selected area, and the toolbar's zoom
// resizes the canvas.

#include "editor/canvas/canvas_toolbar.h"
#include "editor/canvas/screen_view.h"
#include "tests/editor/editor_test_support.h"

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ScreenView : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::loadLanguage(u"English"_s);
        QObject::connect(&fixture.events, &EditorEvents::selectionChanged, &view,
                         [this](ItemIndex item) { view.ShowItem(item); });
        view.resize(900, 500);
        view.show();
    }

    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
    }

    testsupport::TreeFixture fixture;
    std::vector<unsigned> posted;
    CScreenView view{fixture.document, fixture.view, [this](unsigned id) { posted.push_back(id); }};
};

TEST_F(ScreenView, ShowsTheSelectedScreenAndHidesTheCanvasWithoutOne)
{
    EXPECT_FALSE(view.canvas()->isVisible());
    const int s = fixture.addScreen(false, 1, {1});
    fixture.select({s, 0, 0});
    EXPECT_TRUE(view.canvas()->isVisible());
    EXPECT_EQ(view.canvas()->item(), (ItemIndex{s, 0, 0}));
    // 128 x 32 dots at zoom 3 under the caption.
    EXPECT_EQ(view.canvas()->size(), QSize(384, 96 + kCanvasCaptionHeight));

    view.canvasToolBar()->Zoom(false);
    EXPECT_EQ(view.canvas()->size(), QSize(256, 64 + kCanvasCaptionHeight));
    // The dots are drawn anew at the new zoom: the last dot of the last row is the top-left
    // pixel of its 2 x 2 cell.
    const QImage& drawn = view.canvas()->buffer();
    EXPECT_EQ(drawn.pixel(252, kCanvasCaptionHeight + 62), 0xFF444444u);
    EXPECT_EQ(drawn.pixel(253, kCanvasCaptionHeight + 62), 0xFF000000u);

    fixture.view.ClearTree();
    EXPECT_FALSE(view.canvas()->isVisible());
}

TEST_F(ScreenView, AScreenTooLargeForItsZoomIsShownOnlyAtASmallerOne)
{
    const int s = fixture.addScreen(false, 1, {1});
    CScreen* screen = fixture.document.GetScreen(s);
    screen->width = 4000;
    screen->height = 4000;
    view.ShowItem({s, 0, 0});
    QApplication::processEvents();
    EXPECT_FALSE(view.canvas()->isVisible());
    EXPECT_EQ(fixture.prompts.told, QStringList{u"ScreenTooLargeToShow"_s});
    // Nothing of it is drawn meanwhile, whoever asks.
    const int pictures = view.canvas()->picturesRendered();
    view.UpdateCanvas();
    EXPECT_EQ(view.canvas()->picturesRendered(), pictures);

    view.canvasToolBar()->Zoom(false);
    view.canvasToolBar()->Zoom(false);
    QApplication::processEvents();
    EXPECT_TRUE(view.canvas()->isVisible());
    EXPECT_EQ(view.canvas()->size(), QSize(4000, 4000 + kCanvasCaptionHeight));
    // The area's picture is drawn at the zoom it is shown at.
    EXPECT_EQ(view.canvas()->picturesRendered(), pictures + 1);
}

TEST_F(ScreenView, DeleteRemovesTheTreeSelectionEvenWithNothingOnTheCanvas)
{
    const int s = fixture.addScreen(false, 1, {1, 1});
    fixture.select({s, 0, 1});
    view.ShowItem({});
    fixture.prompts.answer = true;
    key(Qt::Key_Delete);
    EXPECT_EQ(fixture.document.GetProgram(s, 0)->GetAreaCount(), 1);
    fixture.expectTreeMatchesDocument();
}

TEST_F(ScreenView, ArrowKeysStepTheSelectedAreaOneDot)
{
    const int s = fixture.addScreen(false, 1, {1});
    CRegion* area = fixture.document.GetArea(s, 0, 0);
    area->SetRect(3 * 5, 3 * 4, 3 * 20, 3 * 10);
    fixture.select({s, 0, 0});
    key(Qt::Key_Left);
    key(Qt::Key_Down);
    EXPECT_EQ(area->GetX(), 4);
    EXPECT_EQ(area->GetY(), 5);
    // Not on a cross-shaped screen.
    fixture.document.GetScreen(s)->screenType = 1;
    key(Qt::Key_Left);
    EXPECT_EQ(area->GetX(), 4);
}

TEST_F(ScreenView, ThePageDisplayShowsTheSelectedAreasPagesOnly)
{
    const int s = fixture.addScreen(false, 2, {1});
    fixture.select({s, 0, 0});
    // The area's editor reports its pages.
    view.ShowPage(1, 90);
    const QLabel* pages = view.canvasToolBar()->pageDisplay();
    EXPECT_EQ(pages->text(), u"1/90"_s);
    fixture.select({s, 1, -1});
    EXPECT_EQ(pages->text(), u"0/0"_s);
    fixture.select({s, 0, 0});
    EXPECT_EQ(pages->text(), u"1/90"_s);
}

TEST_F(ScreenView, TheCentreButtonAsksTheMainWindow)
{
    view.canvasToolBar()->OnScreenCentered();
    EXPECT_EQ(posted, std::vector<unsigned>{32885});
}

} // namespace
