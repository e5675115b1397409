// The canvas toolbar as a window: which button does what and what it asks of the view, the
// buttons that a preview stops, the snapping check box and its settings file, and the strip's
// layout and texts.

#include "controls/buttons/push_button.h"
#include "editor/canvas/canvas_toolbar.h"
#include "editor/canvas/canvas_toolbar_target.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "tests/editor/test_canvas_toolbar_project.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::ToolbarProject;

// The view as the toolbar sees it, counting what it is asked to do.
class RecordingTarget : public CanvasToolbarTarget
{
public:
    ItemIndex selection() const override { return selected; }
    void ResizeToScreen() override { ++resized; }
    void UpdateCanvas() override { ++canvasUpdates; }
    void RedrawArea(CRegion& area) override { redrawnAreas.push_back(&area); }
    bool previewRunning() const override { return preview; }
    void postFrameCommand(unsigned id) override { commands.push_back(id); }

    int calls() const { return resized + canvasUpdates + int(redrawnAreas.size()); }

    ItemIndex selected;
    bool preview = false;
    int resized = 0;
    int canvasUpdates = 0;
    std::vector<CRegion*> redrawnAreas;
    std::vector<unsigned> commands;
};

// A project at zoom 2 with a multi-colour text area (area 0, selected) and a text area (area 1)
// in the bottom row, each of three pages, and the toolbar over it.
struct ToolbarFixture
{
    ToolbarFixture()
        : project(2)
        , toolbar(project.document, target)
    {
        const std::pair<int, AreaRect> areas[] = {{8, {40, 8, 30, 16}}, {1, {60, 28, 8, 4}}};
        for (const auto& [kind, dots] : areas) {
            const int index = project.addArea(dots, kind);
            project.area(index).SetPageCount(3);
            project.area(index).SetCurrentPage(1);
        }
        target.selected = ToolbarProject::areaIndex(0);
        toolbar.show();
    }
    void click(int id) { toolbar.button(id)->click(); }

    ToolbarProject project;
    RecordingTarget target;
    CCanvasToolbar toolbar;
};

TEST(CanvasToolbar, EachButtonActsOnTheSelectionAndAsksTheViewToRedraw)
{
    ToolbarFixture f;
    f.click(CCanvasToolbar::kZoomInButton);
    EXPECT_EQ(f.project.screen().zoom, 3);
    EXPECT_EQ(f.target.resized, 1);
    f.click(CCanvasToolbar::kZoomInButton); // at the limit: the canvas keeps its size
    EXPECT_EQ(f.target.resized, 1);
    f.click(CCanvasToolbar::kZoomOutButton);
    EXPECT_EQ(f.project.screen().zoom, 2);
    EXPECT_EQ(f.target.resized, 2);

    struct Align
    {
        int id;
        AreaRect expected;
    } const aligns[] = {
        {CCanvasToolbar::kAreaLeftButton, {0, 8, 30, 16}},
        {CCanvasToolbar::kAreaDownButton, {0, 16, 30, 16}},
        {CCanvasToolbar::kAreaRightButton, {30, 16, 30, 16}}, // against the text area
        {CCanvasToolbar::kAreaUpButton, {30, 0, 30, 16}},
        {CCanvasToolbar::kAreaMaximiseButton, {0, 0, 128, 32}},
    };
    int updates = 0;
    for (const Align& align : aligns) {
        f.click(align.id);
        EXPECT_EQ(f.project.dots(0), align.expected) << align.id;
        EXPECT_EQ(f.target.canvasUpdates, ++updates) << align.id;
    }
    f.click(CCanvasToolbar::kAreaMaximiseButton); // nothing moves: nothing to redraw
    EXPECT_EQ(f.target.canvasUpdates, updates);

    // Each area's picture is drawn anew for its page; a multi-colour text area's alone, a text
    // area's with the whole canvas.
    f.click(CCanvasToolbar::kNextPageButton);
    EXPECT_EQ(f.toolbar.pageDisplay()->text(), u"2/3"_s);
    EXPECT_EQ(f.target.redrawnAreas, std::vector<CRegion*>{&f.project.area(0)});
    f.target.selected = ToolbarProject::areaIndex(1);
    f.click(CCanvasToolbar::kPreviousPageButton);
    EXPECT_EQ(f.toolbar.pageDisplay()->text(), u"3/3"_s);
    EXPECT_EQ(f.project.area(1).GetCurrentPage(), 3);
    EXPECT_EQ(f.target.canvasUpdates, updates + 1);
    EXPECT_EQ(f.target.redrawnAreas,
              (std::vector<CRegion*>{&f.project.area(0), &f.project.area(1)}));

    // The page display stores what an item editor reports in the selected area.
    f.toolbar.ShowPage(2, 4);
    EXPECT_EQ(f.toolbar.pageDisplay()->text(), u"2/4"_s);
    EXPECT_EQ(f.project.area(1).GetCurrentPage(), 2);
    EXPECT_EQ(f.project.area(1).GetPageCount(), 4);

    EXPECT_TRUE(f.target.commands.empty());
    f.click(CCanvasToolbar::kScreenCenteredButton);
    EXPECT_EQ(f.target.commands, std::vector<unsigned>{32885});
}

TEST(CanvasToolbar, APreviewStopsZoomAlignAndPagesButNotCentringOrSnapping)
{
    ToolbarFixture f;
    theSystemSettings().usePullThreshold = true;
    f.toolbar.RefreshPullThreshold();
    const int zoom = f.project.screen().zoom;
    const AreaRect before = f.project.dots(0);

    // The handlers refuse on their own, whether or not the buttons were disabled yet.
    f.target.preview = true;
    const int stopped[] = {
        CCanvasToolbar::kZoomInButton,       CCanvasToolbar::kZoomOutButton,
        CCanvasToolbar::kAreaLeftButton,     CCanvasToolbar::kAreaRightButton,
        CCanvasToolbar::kAreaUpButton,       CCanvasToolbar::kAreaDownButton,
        CCanvasToolbar::kAreaMaximiseButton, CCanvasToolbar::kPreviousPageButton,
        CCanvasToolbar::kNextPageButton,
    };
    for (int id : stopped)
        f.click(id);
    f.toolbar.Zoom(false); // the main menu's zoom out
    EXPECT_EQ(f.project.screen().zoom, zoom);
    EXPECT_EQ(f.project.dots(0), before);
    EXPECT_EQ(f.project.area(0).GetCurrentPage(), 1);
    EXPECT_EQ(f.toolbar.pageDisplay()->text(), u"0/0"_s);
    EXPECT_EQ(f.target.calls(), 0);

    f.toolbar.EnableButtons(false);
    for (int id : stopped)
        EXPECT_FALSE(f.toolbar.button(id)->isEnabled()) << id;
    EXPECT_TRUE(f.toolbar.button(CCanvasToolbar::kScreenCenteredButton)->isEnabled());
    EXPECT_TRUE(f.toolbar.pullThresholdBox()->isEnabled());

    f.click(CCanvasToolbar::kScreenCenteredButton);
    EXPECT_EQ(f.target.commands, std::vector<unsigned>{32885});
    f.toolbar.pullThresholdBox()->click();
    EXPECT_FALSE(theSystemSettings().usePullThreshold);

    f.target.preview = false;
    f.toolbar.EnableButtons(true);
    for (int id : stopped)
        EXPECT_TRUE(f.toolbar.button(id)->isEnabled()) << id;
}

TEST(CanvasToolbar, TheCheckBoxSwitchesSnappingAndWritesTheSettingsFileAtOnce)
{
    ToolbarFixture f;
    theSystemSettings().usePullThreshold = true;
    theSystemSettings().pullThreshold = 7;
    f.toolbar.RefreshPullThreshold();
    QCheckBox* box = f.toolbar.pullThresholdBox();
    ASSERT_TRUE(box->isChecked());

    box->click();
    EXPECT_FALSE(theSystemSettings().usePullThreshold);
    SystemSettings stored = LoadSystemSettings(GetSettingsFilePath());
    EXPECT_FALSE(stored.usePullThreshold);
    EXPECT_EQ(stored.pullThreshold, 7); // the distance is left as it was

    box->click();
    EXPECT_TRUE(LoadSystemSettings(GetSettingsFilePath()).usePullThreshold);

    // The settings dialog changed the record: the box follows without writing the file.
    theSystemSettings().usePullThreshold = false;
    f.toolbar.RefreshPullThreshold();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(LoadSystemSettings(GetSettingsFilePath()).usePullThreshold);
}

TEST(CanvasToolbar, ControlsStandInTableOrderWithPicturesAndTextsOfTheLanguage)
{
    ToolbarFixture f;
    const int order[] = {1052, 1056, 1057, 1058, 1059, 1061, 1062, 1063, 1065, 1064, 1217, 1127};
    std::vector<QWidget*> controls;
    for (int id : order) {
        if (id == CCanvasToolbar::kPageDisplay)
            controls.push_back(f.toolbar.pageDisplay());
        else if (id == CCanvasToolbar::kPullThresholdBox)
            controls.push_back(f.toolbar.pullThresholdBox());
        else
            controls.push_back(f.toolbar.button(id));
    }
    for (size_t i = 1; i < controls.size(); ++i) {
        const QRect left = controls[i - 1]->geometry();
        const QRect own = controls[i]->geometry();
        EXPECT_EQ(own.x(), left.x() + left.width()) << order[i];
        EXPECT_LE(std::abs(own.center().y() - left.center().y()), 1) << order[i];
    }
    EXPECT_EQ(f.toolbar.pageDisplay()->text(), u"0/0"_s);

    for (const QString& language : {u"English"_s, u"简体中文"_s}) {
        testsupport::loadLanguage(language);
        f.toolbar.UpdateLanguageTexts();
        for (int id : order) {
            if (CPushButton* button = f.toolbar.button(id)) {
                EXPECT_FALSE(button->icon().isNull()) << id;
                // A key missing from the language file would show as the key itself.
                EXPECT_FALSE(button->toolTip().isEmpty()) << id;
                EXPECT_NE(button->toolTip().toStdString(), button->objectName().toStdString())
                    << language.toStdString() << " " << id;
            }
        }
        EXPECT_EQ(f.toolbar.pullThresholdBox()->text(), languageText(u"PullThreshold"));
        EXPECT_NE(f.toolbar.pullThresholdBox()->text().toStdString(), "PullThreshold");
    }
    testsupport::loadLanguage(u"English"_s);
}

} // namespace
