// The analog clock's editor page, offscreen, driven as the user drives it: what its controls
// write into the bound record, and the background page it edits through the program's editor
// library.

#include "platform/app_folders.h"
#include "platform/threads/window_message.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/analog_clock/analog_clock_page.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using clocktest::pressKey;

class AnalogClockPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clocktest::setUpScreen(display, context, texts, 64, 0);
        params.rect = {0, 0, 64, 32};
        params.FontType_Dial = params.WeekFontType_Dial = params.YearFontType_Dial =
            QStringLiteral("LX_Font");
        params.FontSize_Dial = params.WeekFontSize_Dial = params.YearFontSize_Dial = 9;
        page = std::make_unique<AnalogClockPage>(&parent, &notify, QFontDatabase::families(),
                                                 library());
    }
    void TearDown() override
    {
        page.reset();
        library().freeBuffer(params.Back_Text_Dial);
    }

    template<class Control> Control* control(int id)
    {
        auto* found = page->findChild<Control*>(QString::number(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    void load() { page->LoadItem(&params, &display, &context); }

    LanguageTexts texts; // no entries: each caption is its key
    RegionDisplayInfo display;
    RegionContext context;
    DialItemParams params;
    QWidget parent;
    clocktest::NotifyWindow notify;
    // The program's editor library, loaded once as the plug-in loads it once.
    static item_frame::EditorLibraryBinding& library()
    {
        static item_frame::EditorLibraryBinding binding;
        return binding;
    }
    std::unique_ptr<AnalogClockPage> page;
};

TEST_F(AnalogClockPageTest, AHeightTypedIntoABorderedItemKeepsRoomInsideItsBorder)
{
    params.border.BorderType = 1;
    params.border.WidthMagic = 3;
    load();
    QLineEdit* height = control<QLineEdit>(5003);
    height->selectAll();
    testsupport::typeText(height, QStringLiteral("0"));
    pressKey(height, Qt::Key_Return);
    EXPECT_EQ(params.rect.AreaH, 14);
    EXPECT_EQ(height->text(), u"14");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges > 0; }));
}

TEST_F(AnalogClockPageTest, ColourListsOfferWhatTheScreenShows)
{
    for (const auto& [colorType, entries] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, 8}}) {
        SCOPED_TRACE(colorType);
        display.nColorType = colorType;
        params.SecondClr_Dial = 2;
        load();
        for (int id : {5009, 5010, 5011, 5012, 5013, 5060}) {
            auto* list = control<QComboBox>(id);
            EXPECT_EQ(list->count(), entries) << id;
            EXPECT_EQ(list->itemText(0), u"Red");
        }
        // A stored colour the screen cannot show selects red and stays stored.
        EXPECT_EQ(control<QComboBox>(5013)->currentIndex(), colorType == 0 ? 0 : 2);
        EXPECT_EQ(params.SecondClr_Dial, 2);
    }
}

TEST_F(AnalogClockPageTest, ControlsWriteStraightIntoTheRecord)
{
    display.nColorType = 2;
    load();
    auto* style = control<QComboBox>(5030);
    style->activated(3);
    EXPECT_EQ(params.DIALMODE_Dial, 3);
    EXPECT_EQ(control<QLabel>(5041)->text(), u"Round");
    EXPECT_FALSE(control<QLineEdit>(5005)->isEnabled());
    control<QComboBox>(5009)->activated(4);
    EXPECT_EQ(params.DialClrEx_Dial, 4);
    EXPECT_EQ(params.HourRadiusClr_Dial, 0);

    // The shared font controls edit the date once the selector names it.
    control<QComboBox>(5051)->activated(1);
    EXPECT_EQ(params.Week_Dial, 1);
    testsupport::clickWidget(control<QPushButton>(5065));
    EXPECT_EQ(params.nBold_Dial, 2);
    QLineEdit* size = control<QComboBox>(5033)->lineEdit();
    for (const auto& [typed, kept] :
         {std::pair{"5", 8}, std::pair{"99", 78}, std::pair{"1x2", 12}}) {
        SCOPED_TRACE(typed);
        size->selectAll();
        testsupport::typeText(size, QString::fromLatin1(typed));
        pressKey(size, Qt::Key_Return);
        EXPECT_EQ(params.YearFontSize_Dial, kept);
        EXPECT_EQ(size->text(), QString::number(kept));
    }
    EXPECT_EQ(params.WeekFontSize_Dial, 9);

    auto* hours = control<QComboBox>(5018);
    hours->activated(0);
    EXPECT_EQ(params.HOURDIFF_Dial, -24);
    testsupport::clickWidget(control<QCheckBox>(5020));
    EXPECT_EQ(params.nUearType_Dial, 2);
    EXPECT_TRUE(control<QToolButton>(5064)->isEnabled());
    EXPECT_FALSE(control<QToolButton>(5077)->isEnabled());
    QLineEdit* radius = control<QLineEdit>(5004);
    radius->selectAll();
    testsupport::typeText(radius, QStringLiteral("4"));
    EXPECT_EQ(params.HourRadisu_Dial, 4);
}

TEST_F(AnalogClockPageTest, TheWeekTextStepsLeftOnlyToTheLimitOfTheLastPreview)
{
    params.nUearType_Dial = 1;
    params.nWeekPosX_Dial = -3;
    load();
    page->SetTextLimits(&params, {-5, -100});
    auto* left = control<QToolButton>(5077);
    for (int i = 0; i < 4; ++i)
        testsupport::clickWidget(left);
    EXPECT_EQ(params.nWeekPosX_Dial, -5);
    auto* x = control<QSpinBox>(1330);
    EXPECT_EQ(x->value(), -5);
    x->setValue(-9);
    EXPECT_EQ(params.nWeekPosX_Dial, -5);
    EXPECT_EQ(x->value(), -5);
    // Y has no limit.
    for (int i = 0; i < 3; ++i)
        testsupport::clickWidget(control<QToolButton>(5070));
    EXPECT_EQ(params.nWeekPosY_Dial, -3);
}

// Where the area has no room beside the dial for the date and week day, they cross the dial and
// the editor says so; the note goes as soon as the texts fit.
TEST_F(AnalogClockPageTest, TheEditorSaysWhenTheTextsHaveNoRoomBesideTheDial)
{
    params.rect = {0, 0, 128, 32};
    params.nYearType_Dial = 10; // the day alone
    load();
    auto* note = page->findChild<QLabel*>(QStringLiteral("textsOverDial"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisibleTo(page.get()));
    EXPECT_EQ(note->text(), u"DialTextsNoRoom");

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool noted;
    };
    const Step steps[] = {
        {"the day beside the dial", [&] { testsupport::clickWidget(control<QCheckBox>(5020)); },
         false},
        {"the whole date is too wide", [&] { control<QComboBox>(5067)->activated(0); }, true},
        {"the date hidden again", [&] { testsupport::clickWidget(control<QCheckBox>(5020)); },
         false},
        {"a long week day",
         [&] {
             control<QComboBox>(5069)->activated(2);
             testsupport::clickWidget(control<QCheckBox>(5068));
         },
         true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(note->isVisibleTo(page.get()), step.noted) << step.what;
    }
}

TEST_F(AnalogClockPageTest, EnterLeavesTheCaretAtTheEndOfTheField)
{
    load();
    QLineEdit* minutes = control<QLineEdit>(5005);
    minutes->setText(QStringLiteral("3"));
    minutes->setCursorPosition(0);
    minutes->setFocus();
    pressKey(minutes, Qt::Key_Return);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return minutes->cursorPosition() == 1; }));
}

// The page the "Editor" button edits is a file the project names. A project from elsewhere may
// name any file: only its name counts, inside the per-user hypertext folder.
TEST_F(AnalogClockPageTest, TheBackgroundPageIsWrittenOnlyInsideTheHypertextFolder)
{
    ASSERT_TRUE(library().load()) << "the program's editor library";
    CreateProjectFolders();
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim.hf"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    params.HF_PATH_Dial = victim;
    load();
    testsupport::onNextModalWindow([](QWidget* window) {
        auto* text = window->findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        testsupport::typeText(text, QStringLiteral("12"));
        qobject_cast<QDialog*>(window)->accept();
    });
    testsupport::clickWidget(control<QPushButton>(5059));

    EXPECT_EQ(testsupport::readFile(victim), "keep");
    const QString inside = QDir(GetHypertextDirectory()).filePath(QStringLiteral("victim.hf"));
    EXPECT_EQ(params.HF_PATH_Dial, inside);
    EXPECT_TRUE(testsupport::readFile(inside).startsWith("{\\rtf"));
    // The page became the background: 64 x 32 pixels of 3 bytes, one frame at least.
    ASSERT_NE(params.Back_Text_Dial, nullptr);
    EXPECT_GT(params.fixedTextLength, 0);
    EXPECT_EQ(params.fixedTextLength % (64 * 3 * 32), 0);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.editorNotices > 0; }));

    // A clock without a page gets a new one there.
    params.HF_PATH_Dial.clear();
    testsupport::onNextModalWindow(
        [](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    testsupport::clickWidget(control<QPushButton>(5059));
    EXPECT_EQ(QFileInfo(params.HF_PATH_Dial).absolutePath(), GetHypertextDirectory());
    EXPECT_TRUE(QFileInfo(params.HF_PATH_Dial).fileName().startsWith(u"Dial"));
}

} // namespace
