// The canvas follows every change an item editor stores: an area of each kind the program's
// plug-ins serve is added from the item toolbar, one of its values is changed through its real
// editor in the property pane as a user changes it, and the canvas shows the area's new picture
// at once, at the same zoom.

#include "editor/canvas/screen_canvas.h"
#include "editor/canvas/screen_view.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/tree/program_tree.h"
#include "model/area/region.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "platform/atomic_file.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_flash.h"
#include "shell/app/item_plugin_host.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"
#include "tests/swf/swf_writer_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

template<class Control> Control* control(QWidget& editor, const QString& name)
{
    auto* found = editor.findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void tick(QWidget& editor, const QString& name)
{
    if (auto* box = control<QCheckBox>(editor, name))
        box->click();
}

// A value typed into a field that the user then leaves.
void typeAndLeave(QWidget& editor, const QString& name, const QString& text)
{
    if (auto* field = control<QLineEdit>(editor, name)) {
        field->setText(text);
        field->editingFinished();
    }
}

// Another entry of a list picked as the user picks it.
void pickAnother(QWidget& editor, const QString& name)
{
    if (auto* list = control<QComboBox>(editor, name)) {
        ASSERT_GT(list->count(), 1) << name.toStdString();
        const int index = (list->currentIndex() + 1) % list->count();
        list->setCurrentIndex(index);
        list->activated(index);
        list->textActivated(list->itemText(index));
    }
}

// The first editable text of the editor, where the user types.
void typeText(QWidget& editor)
{
    auto* text = editor.findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    text->setFocus();
    text->insertPlainText(u"88"_s);
}

// The first page opened with a double click in its page editor, given a text and confirmed.
void editFirstHypertextPage(QWidget& editor)
{
    auto* pages = editor.findChild<QListWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_GT(pages->count(), 0);
    bool confirmed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll.stop();
        if (auto* text = dialog->findChild<QTextEdit*>())
            text->insertPlainText(u"88"_s);
        confirmed = true;
        dialog->accept();
    });
    poll.start(20);
    pages->itemDoubleClicked(pages->item(0));
    EXPECT_TRUE(confirmed) << "the page editor did not open";
}

using Edit = std::function<void(QWidget& editor)>;

// The area as the user finds it before the edits (`folder` takes its files); none: as added.
using Prepare = std::function<void(CRegion& area, const QTemporaryDir& folder)>;

// A Flash movie of one white frame, 32 x 8 pixels.
void playWhiteMovie(CRegion& area, const QTemporaryDir& folder)
{
    swftest::MovieWriter movie(32, 8, 30);
    movie.background(Qt::black);
    swftest::defineRectangle(movie, 1, 0, 0, 32, 8, Qt::white);
    movie.place(1, 1);
    movie.showFrame();
    movie.end();
    const QString path = folder.filePath(u"white.swf"_s);
    ASSERT_TRUE(writeFileAtomically(path, movie.fws()));
    auto& block = *static_cast<FlashItemParams*>(area.GetParamBlock());
    const QStringView kept = QStringView(path).left(kItemPathLength - 1);
    std::copy(kept.utf16(), kept.utf16() + kept.size(), block.Path);
}

struct Case
{
    int kind;
    const char* name;
    // The changes one after the other; each is drawn before the next is made.
    std::vector<Edit> edits;
    Prepare prepare = {};
};

const Case kCases[] = {
    {kSingleLineTextArea, "TextBackground", {[](QWidget& e) { tick(e, u"BackgroundColor"_s); }}},
    {kHyperTextArea, "HypertextPageEdited", {editFirstHypertextPage}},
    // Another style of the time: other digits, and a face that keeps them whole.
    {kDigitalClockArea, "DigitalClockTimeStyle", {[](QWidget& e) {
         pickAnother(e, u"TimeStyle"_s);
     }}},
    // The area 16 dots high grows to 32 and shows its date and week day.
    {kAnalogClockArea,
     "AnalogClockTallerWithTexts",
     {[](QWidget& e) { typeAndLeave(e, u"5003"_s, u"32"_s); },
      [](QWidget& e) { tick(e, u"5020"_s); }, [](QWidget& e) { tick(e, u"5068"_s); }},
     [](CRegion& area, const QTemporaryDir&) {
         const int zoom = area.display().nZoom;
         area.SetRect(0, 0, 64 * zoom, 16 * zoom);
     }},
    {kCountArea, "CountDigitColour", {[](QWidget& e) { pickAnother(e, u"4013"_s); }}},
    {kTemperatureArea, "TemperatureColour", {[](QWidget& e) { pickAnother(e, u"3008"_s); }}},
    {kColorTextArea, "ColourTextTyped", {typeText}},
    // The fixed text shown, then typed.
    {kCalendarArea,
     "CalendarLunarDateAndText",
     {[](QWidget& e) { tick(e, u"2036"_s); }, [](QWidget& e) { tick(e, u"2041"_s); },
      [](QWidget& e) {
          if (auto* text = control<QLineEdit>(e, u"10001"_s))
              text->setText(u"Open"_s);
      }}},
    // The red threshold at its top darkens the white movie's red.
    {kFlashArea,
     "FlashRedThreshold",
     {[](QWidget& e) {
         auto* red = e.findChild<QSlider*>();
         ASSERT_NE(red, nullptr);
         red->setValue(red->maximum());
     }},
     playWhiteMovie},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class CanvasFollowsEdits : public ::testing::TestWithParam<Case>
{
};

TEST_P(CanvasFollowsEdits, TheAreaIsDrawnAgainAtOnceAtTheSameZoom)
{
    const Case& c = GetParam();
    testsupport::AppWithFrame fixture(QStringLiteral(SHELL_PLUGIN_DIR));
    CMainFrame& frame = fixture.frame();
    CItemPluginHost& host = fixture.app().pluginHost();
    ASSERT_NE(host.GetPluginFunctions(ItemKindToPluginType(c.kind)), nullptr);
    frame.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return frame.isVisible(); }));

    CScreen* screen = testsupport::addSelectedScreen(fixture.app(), kMediumEthernet);
    screen->width = 128;
    screen->height = 64;
    screen->color = 2;
    frame.fileView()->SelectItem({0, 0, -1});
    frame.itemToolBar()->AddArea(c.kind);
    CRegion* area = screen->GetProgram(0)->GetArea(0);
    ASSERT_NE(area, nullptr);
    const int zoom = area->display().nZoom;
    QTemporaryDir folder;
    if (c.prepare) {
        // Prepared while its editor lets go of it, which stores the editor into it.
        frame.fileView()->SelectItem({0, 0, -1});
        c.prepare(*area, folder);
        frame.fileView()->SelectItem({0, 0, 0});
    }
    QWidget* editor = host.GetEditorWindow(ItemKindToPluginType(c.kind));
    ASSERT_NE(editor, nullptr);
    CScreenCanvas& canvas = *frame.programView()->canvas();
    QApplication::processEvents();
    // The picture of the area as prepared, not as it was added.
    canvas.RedrawArea(*area);
    const auto picture = [&] {
        const AreaRect r = area->GetRect();
        return canvas.buffer().copy(r.x, r.y + canvas.captionHeight(), r.width, r.height);
    };
    const QImage before = picture();

    for (std::size_t step = 0; step < c.edits.size(); ++step) {
        SCOPED_TRACE(step);
        const int drawn = canvas.picturesRendered();
        c.edits[step](*editor);
        // The plug-in is asked for the area's new picture, not only the cached one repainted.
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return canvas.picturesRendered() > drawn; }, 3000));
    }
    QApplication::processEvents();
    EXPECT_NE(picture(), before);
    EXPECT_EQ(area->display().nZoom, zoom);
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, CanvasFollowsEdits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
