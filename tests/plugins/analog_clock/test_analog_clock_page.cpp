// The analog clock's editor page, offscreen, driven as the user drives it: what its controls
// write into the bound record, and the background page it edits through the program's editor
// library.

#include "platform/app_folders.h"
#include "platform/threads/window_message.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/analog_clock/analog_clock_page.h"
#include "plugins/analog_clock/analog_clock_render.h"
#include "plugins/analog_clock/analog_clock_text_room.h"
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
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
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

// The dots the shown texts light inside the dial's square (first) and beside it (second) on the
// preview at `now`: the face with the texts against the face without them.
std::pair<int, int> textDots(const DialItemParams& p, const clock_common::WallClockReading& now)
{
    using analog_clock::FaceMode;
    DialItemParams bare = p;
    bare.nUearType_Dial = 0;
    const analog_clock::DialLayout layout = analog_clock::LayoutDial(p, now);
    const QImage with = analog_clock::DrawDialFace(p, layout, FaceMode::Preview, false);
    const QImage without = analog_clock::DrawDialFace(bare, analog_clock::LayoutDial(bare, now),
                                                      FaceMode::Preview, false);
    const QRect dial = analog_clock::DialRect(p, layout);
    std::pair<int, int> dots;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                ++(dial.contains(x, y) ? dots.first : dots.second);
        }
    }
    return dots;
}

// The date and week day offsets the controller is sent, in block S.
analog_clock::TextOffsets sentOffsets(const DialItemParams& p, const RegionDisplayInfo& display)
{
    const QByteArray data = analog_clock::BuildDialSendData(p, display);
    const int s = int(clocktest::readBigEndian(data, 10, 4));
    const auto at = [&](int offset) {
        return int(qint16(clocktest::readBigEndian(data, s + offset, 2)));
    };
    return {at(4), at(6), at(8), at(10)};
}

// A clock as a new area has it, at `width` x `height`.
void newClock(DialItemParams& p, int width, int height)
{
    p.rect = {0, 0, width, height};
    p.HourRadisu_Dial = 1;
    p.nUearType_Dial = 0;
    p.nYearPosX_Dial = p.nYearPosY_Dial = p.nWeekPosX_Dial = 0;
    p.nWeekPosY_Dial = 12;
}

// Ticking the date and the week day puts them clear of the dial where the face has room: on every
// week day and month as the preview draws them, and the controller is sent the offsets stored.
// Where the face has no room they stay and the editor says so.
TEST_F(AnalogClockPageTest, TickedTextsStandClearOfTheDialWhereTheFaceHasRoom)
{
    struct Case
    {
        int width;
        int height;
        int dateFormat;
        int weekLanguage;
        bool room;
    };
    // A screen's 12-dot texts: "2026/01/01" takes 90 dots, "Wednesday" 81, "01" 18, "Sun" 27.
    const Case cases[] = {
        {64, 32, 0, 2, false},  // the dial leaves 16 dots on each side
        {128, 32, 10, 1, true}, // the day left of the dial, the week day right of it
        {256, 32, 0, 2, true},  // both right of the dial
        {128, 160, 0, 2, true}, // the date below the dial, the week day above it
    };
    display.nScreenWidth = 256;
    display.nScreenHeight = 256;
    context.display = display;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", date format "
                                        << c.dateFormat << ", week language " << c.weekLanguage);
        newClock(params, c.width, c.height);
        params.nYearType_Dial = std::uint8_t(c.dateFormat);
        params.nWeekType_Dial = std::uint8_t(c.weekLanguage);
        load();
        const analog_clock::TextOffsets stored = analog_clock::TextOffsetsOf(params);
        const int changes = notify.itemChanges;
        testsupport::clickWidget(control<QCheckBox>(5020));
        testsupport::clickWidget(control<QCheckBox>(5068));
        EXPECT_EQ(params.nUearType_Dial, 3);
        auto* note = page->findChild<QLabel*>(QStringLiteral("textsOverDial"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisibleTo(page.get()), !c.room);
        const analog_clock::TextOffsets placed = analog_clock::TextOffsetsOf(params);
        const analog_clock::TextOffsets sent = sentOffsets(params, display);
        EXPECT_EQ(sent, placed);
        EXPECT_EQ(control<QSpinBox>(1334)->value(), placed.dateX);
        EXPECT_EQ(control<QSpinBox>(1336)->value(), placed.dateY);
        EXPECT_EQ(control<QSpinBox>(1330)->value(), placed.weekX);
        EXPECT_EQ(control<QSpinBox>(1332)->value(), placed.weekY);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.itemChanges > changes; }));
        if (!c.room) {
            EXPECT_EQ(placed, stored);
        }
        const int year = analog_clock::ShownYear(params, clock_common::CurrentWallClock());
        for (int month = 1; month <= 12; ++month) {
            for (int day = 22; day <= 28; ++day) {
                SCOPED_TRACE(testing::Message() << month << "/" << day);
                const clock_common::WallClockReading moment{year, month, day, 10, 20, 30};
                // The preview draws the texts where the controller composes them: at the offsets
                // it is sent.
                const analog_clock::DialLayout layout = analog_clock::LayoutDial(params, moment);
                EXPECT_EQ(layout.date.rect, analog_clock::DialTextRect(
                                                layout.date.text, analog_clock::DateFont(params),
                                                sent.dateX, sent.dateY, layout.face));
                EXPECT_EQ(layout.week.rect, analog_clock::DialTextRect(
                                                layout.week.text, analog_clock::WeekFont(params),
                                                sent.weekX, sent.weekY, layout.face));
                if (c.room) {
                    const auto [onDial, beside] = textDots(params, moment);
                    EXPECT_EQ(onDial, 0);
                    EXPECT_GT(beside, 0);
                }
            }
        }
    }
}

// An offset the user types or steps is theirs, across the dial or not: the editor keeps it, and
// changes that leave the texts' room alone do not move it.
TEST_F(AnalogClockPageTest, AnOffsetTheUserSetsStaysAcrossTheDial)
{
    newClock(params, 128, 32);
    params.nYearType_Dial = 10;
    load();
    testsupport::clickWidget(control<QCheckBox>(5020));
    ASSERT_NE(params.nYearPosX_Dial, 0) << "moved clear of the dial";
    control<QSpinBox>(1334)->setValue(0);
    EXPECT_EQ(params.nYearPosX_Dial, 0);
    testsupport::clickWidget(control<QToolButton>(5061));
    const analog_clock::TextOffsets typed = analog_clock::TextOffsetsOf(params);
    control<QComboBox>(5013)->activated(1);
    control<QComboBox>(5018)->activated(0);
    EXPECT_EQ(analog_clock::TextOffsetsOf(params), typed);
    EXPECT_EQ(sentOffsets(params, display), typed);
    const auto [onDial, beside] = textDots(params, {2026, 3, 4, 10, 20, 30});
    EXPECT_GT(onDial, 0);
    // The face has room: no note.
    EXPECT_FALSE(
        page->findChild<QLabel*>(QStringLiteral("textsOverDial"))->isVisibleTo(page.get()));
}

// The texts move only as far as the steppers may take them: where the last preview's limit stops
// the shorter move left of the dial, the day goes right of it.
TEST_F(AnalogClockPageTest, TheTextsMoveClearOnlyWithinTheOffsetLimits)
{
    struct Case
    {
        int smallestDateX;
        bool left;
    };
    for (const Case c : {Case{INT_MIN, true}, Case{-20, false}}) {
        SCOPED_TRACE(c.smallestDateX);
        newClock(params, 128, 32);
        params.nYearType_Dial = 10;
        load();
        page->SetTextLimits(&params, {INT_MIN, c.smallestDateX});
        testsupport::clickWidget(control<QCheckBox>(5020));
        EXPECT_EQ(params.nYearPosX_Dial < 0, c.left) << params.nYearPosX_Dial;
        EXPECT_GE(params.nYearPosX_Dial, c.smallestDateX);
        EXPECT_EQ(textDots(params, {2026, 3, 4, 10, 20, 30}).first, 0);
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
