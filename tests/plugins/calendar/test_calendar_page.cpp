// The calendar's editor page, offscreen, driven as the user drives it: what its controls write
// into the bound record, what they tell the program, and when the festival list opens.

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/calendar/calendar_page.h"
#include "plugins/calendar/festival_list_dialog.h"
#include "tests/plugins/calendar/festival_test_support.h"
#include "tests/plugins/item_frame/clock_plugin_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using clocktest::pressKey;

// The page's controls by number: 3027-3030 x, y, width, height; 2034 the border check, 2031 its
// button; 2035-2037 the year, lunar date and solar term checks with their colour lists 2038-2040;
// 2041 the fixed text check, 10001 its text, 2042 its colour; 2045 the glyph set, 2043 the layout;
// 2044 the festival check, 10004 its list button; 10002 the face, 4011 the size, 1035 "B", 1040
// "U".
class CalendarPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clocktest::setUpScreen(display, context, texts, 64, 2);
        // A new item as the program hands it over.
        params.rect = {0, 0, 64, 32};
        params.useLunarDate = 1;
        params.nFontSize = 12;
        params.holdsDefaults = 1;
        params.holidays = holidays;
        const QStringList faces = {QStringLiteral("Alpha"), QStringLiteral("宋体"),
                                   QStringLiteral("Zeta"), QStringLiteral("LX_Font")};
        page = std::make_unique<CalendarPage>(
            &parent, &notify, faces, prompts,
            [this](QWidget*, const LanguageTexts&, CalendarItemParams& item, int colorType) {
                ++festivalListsOpened;
                newItemWhenOpened = item.holdsDefaults != 0;
                colourTypeWhenOpened = colorType;
                return true;
            });
        parent.show();
    }
    void TearDown() override { page.reset(); }

    template<class Control> Control* control(int id)
    {
        auto* found = page->findChild<Control*>(QString::number(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    void load() { page->LoadItem(&params, &display, &context); }
    // The user replaces a field's text and presses Enter.
    void enter(int field, const QString& text)
    {
        QLineEdit* edit = control<QLineEdit>(field);
        edit->selectAll();
        testsupport::typeText(edit, text);
        pressKey(edit, Qt::Key_Return);
    }
    // Waits until the program has heard of `count` item changes in all; false when more or fewer
    // arrived.
    bool itemChangesReach(int count)
    {
        testsupport::processEventsUntil([&] { return notify.itemChanges >= count; });
        return notify.itemChanges == count;
    }

    LanguageTexts texts; // no entries: each caption is its key
    RegionDisplayInfo display;
    RegionContext context;
    CalendarHoliday holidays[kCalendarHolidayCount];
    CalendarItemParams params;
    QWidget parent;
    clocktest::NotifyWindow notify;
    // The festival list is the test's own stand-in: nothing asks these.
    festivaltest::RecordingPrompts prompts;
    int festivalListsOpened = 0;
    bool newItemWhenOpened = false;
    int colourTypeWhenOpened = -1;
    std::unique_ptr<CalendarPage> page;
};

TEST_F(CalendarPageTest, ATypedHeightOf3IsStoredAs8AndTheProgramToldOfTheArea)
{
    load();
    enter(3030, QStringLiteral("3"));
    EXPECT_EQ(params.rect.AreaH, 8);
    EXPECT_EQ(control<QLineEdit>(3030)->text(), u"8");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return notify.rectChanges > 0; }));
}

TEST_F(CalendarPageTest, AStoredRectangleOffTheScreenIsResetBeforeTheTypedOneIsTried)
{
    params.rect = {100, 50, 64, 32};
    load();
    // Moved left it still hangs over the bottom edge: the reset rectangle stays.
    enter(3027, QStringLiteral("0"));
    EXPECT_EQ(params.rect.PointX, 0);
    EXPECT_EQ(params.rect.PointY, 0);
    EXPECT_EQ(params.rect.AreaW, 18);
    EXPECT_EQ(params.rect.AreaH, 18);
    for (const auto& [field, shown] : {std::pair{3027, u"0"}, std::pair{3028, u"0"},
                                       std::pair{3029, u"18"}, std::pair{3030, u"18"}})
        EXPECT_EQ(control<QLineEdit>(field)->text(), shown) << field;
}

TEST_F(CalendarPageTest, ALockedScreenLocksTheRectangleButNotTheBorder)
{
    display.m_ScreenType = 1;
    params.rect = {10, 10, 30, 30};
    params.border.WidthMagic = 15;
    load();
    for (int field : {3027, 3028, 3029, 3030})
        EXPECT_FALSE(control<QLineEdit>(field)->isEnabled()) << field;
    auto* border = control<QCheckBox>(2034);
    EXPECT_TRUE(border->isEnabled());
    // A border too wide for the area does not move an area the screen keeps in place.
    border->click();
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_EQ(params.rect.PointX, 10);
    EXPECT_EQ(params.rect.AreaW, 30);

    display.m_ScreenType = 0;
    load();
    for (int field : {3027, 3028, 3029, 3030})
        EXPECT_TRUE(control<QLineEdit>(field)->isEnabled()) << field;
}

TEST_F(CalendarPageTest, ABorderTooWideForTheAreaPutsTheAreaBackInTheCorner)
{
    params.rect = {10, 10, 30, 30};
    params.border.WidthMagic = 15;
    load();
    EXPECT_FALSE(control<QWidget>(2031)->isEnabled());
    control<QCheckBox>(2034)->click();
    EXPECT_EQ(params.border.BorderType, 1);
    EXPECT_TRUE(control<QWidget>(2031)->isEnabled());
    EXPECT_EQ(params.rect.PointX, 0);
    EXPECT_EQ(params.rect.AreaW, 18);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), u"18");
    // The program hears that the area moved, not only that the item changed.
    EXPECT_TRUE(itemChangesReach(1));
    EXPECT_EQ(notify.rectChanges, 1);
}

// The program commits the page whenever it likes; what sits unconfirmed in a field must not
// reach the record unchecked.
TEST_F(CalendarPageTest, StoringTakesAnUnconfirmedRectangleOnlyWhenItFits)
{
    load();
    control<QLineEdit>(3029)->setText(QStringLiteral("500"));
    page->StoreItem();
    EXPECT_EQ(params.rect.AreaW, 64);
    EXPECT_EQ(control<QLineEdit>(3029)->text(), u"64");

    // Nor narrower than the project file keeps an area.
    control<QLineEdit>(3029)->setText(QStringLiteral("3"));
    page->StoreItem();
    EXPECT_EQ(params.rect.AreaW, 16);

    control<QLineEdit>(3029)->setText(QStringLiteral("40"));
    page->StoreItem();
    EXPECT_EQ(params.rect.AreaW, 40);
}

// The list shows the face the calendar is drawn in, the program's own for a new item, and the
// item keeps the name it holds.
TEST_F(CalendarPageTest, TheFaceListShowsTheDrawnFaceAndKeepsTheName)
{
    struct Case
    {
        const char* what;
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {"an empty face", QString(), QStringLiteral("LX_Font")},
        {"a missing face", QStringLiteral("Nowhere Sans"), QStringLiteral("LX_Font")},
        {"a face the list has", QStringLiteral("Zeta"), QStringLiteral("Zeta")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        params.fontName = c.stored;
        load();
        EXPECT_EQ(control<QComboBox>(10002)->currentText(), c.shown);
        EXPECT_EQ(params.fontName, c.stored);
    }
}

TEST_F(CalendarPageTest, ANewItemOpensTheFestivalListOnceWhenFestivalsAreSwitchedOn)
{
    load();
    auto* festivals = control<QCheckBox>(2044);
    auto* listButton = control<QPushButton>(10004);
    EXPECT_FALSE(listButton->isEnabled());
    festivals->click();
    EXPECT_EQ(festivalListsOpened, 1);
    // The list ticks every festival for a new item: it must still see the item as new.
    EXPECT_TRUE(newItemWhenOpened);
    EXPECT_EQ(colourTypeWhenOpened, 2);
    EXPECT_EQ(params.holdsDefaults, 0);
    EXPECT_EQ(params.useFestivals, 1);
    EXPECT_TRUE(listButton->isEnabled());
    EXPECT_TRUE(itemChangesReach(1));

    festivals->click();
    festivals->click();
    EXPECT_EQ(festivalListsOpened, 1);
    EXPECT_TRUE(itemChangesReach(3));

    // The button opens it whenever the user asks, and the program hears of it.
    listButton->click();
    EXPECT_EQ(festivalListsOpened, 2);
    EXPECT_FALSE(newItemWhenOpened);
    EXPECT_TRUE(itemChangesReach(4));
}

TEST_F(CalendarPageTest, TheListButtonOpensTheFestivalListDialog)
{
    params.useFestivals = 1;
    params.holdsDefaults = 0;
    CalendarPage withDialog(&parent, &notify, {}, prompts);
    withDialog.LoadItem(&params, &display, &context);
    bool openedList = false;
    testsupport::onNextModalWindow([&](QWidget* dialog) {
        openedList = dynamic_cast<FestivalListDialog*>(dialog) != nullptr;
        dialog->close();
    });
    withDialog.findChild<QPushButton*>(QStringLiteral("10004"))->click();
    EXPECT_TRUE(openedList);
    // Closing it is a change the program hears of, saved or not.
    EXPECT_TRUE(itemChangesReach(1));
}

TEST_F(CalendarPageTest, EachTextCheckEnablesItsColourListAndIsStored)
{
    params.useLunarDate = 0;
    load();
    struct Case
    {
        int check;
        std::int32_t CalendarItemParams::*flag;
        std::vector<int> enabled; // the colour lists (and the text field) it enables
    };
    const Case cases[] = {
        {2035, &CalendarItemParams::useStemsAndBranches, {2038}},
        {2036, &CalendarItemParams::useLunarDate, {2039}},
        {2037, &CalendarItemParams::useSolarTerm, {2040}},
        {2041, &CalendarItemParams::useText, {2042, 10001}},
    };
    int changes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        for (int id : c.enabled)
            EXPECT_FALSE(control<QWidget>(id)->isEnabled()) << id;
        control<QCheckBox>(c.check)->click();
        EXPECT_EQ(params.*c.flag, 1);
        for (int id : c.enabled)
            EXPECT_TRUE(control<QWidget>(id)->isEnabled()) << id;
        EXPECT_TRUE(itemChangesReach(++changes));
        control<QCheckBox>(c.check)->click();
        EXPECT_EQ(params.*c.flag, 0);
        for (int id : c.enabled)
            EXPECT_FALSE(control<QWidget>(id)->isEnabled()) << id;
        EXPECT_TRUE(itemChangesReach(++changes));
    }
}

TEST_F(CalendarPageTest, ColourListsOfferWhatTheScreenShowsAndSelectRedBeyondIt)
{
    display.nColorType = 1;
    params.nStemsAndBranchesColor = 5;
    params.nSolarTermColor = 2;
    load();
    for (int id : {2038, 2039, 2040, 2042})
        EXPECT_EQ(control<QComboBox>(id)->count(), 3) << id;
    EXPECT_EQ(control<QComboBox>(2038)->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(2040)->currentIndex(), 2);
    // The record keeps what it holds until the user chooses.
    EXPECT_EQ(params.nStemsAndBranchesColor, 5);
}

TEST_F(CalendarPageTest, EveryChoiceIsStoredAndAnnounced)
{
    load();
    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"a colour", [&] { control<QComboBox>(2039)->activated(4); },
         [&] { return params.nLunarDateColor == 4; }},
        {"the glyph set", [&] { control<QComboBox>(2045)->activated(1); },
         [&] { return params.nLanguage == 1; }},
        {"the layout", [&] { control<QComboBox>(2043)->activated(1); },
         [&] { return params.nShowType == 1; }},
        {"the face", [&] { control<QComboBox>(10002)->textActivated(QStringLiteral("Alpha")); },
         [&] { return params.fontName == u"Alpha"; }},
        {"the size",
         [&] {
             auto* sizes = control<QComboBox>(4011);
             sizes->activated(sizes->findText(QStringLiteral("36")));
         },
         [&] { return params.nFontSize == 36; }},
        {"bold", [&] { control<QPushButton>(1035)->click(); }, [&] { return params.bBold == 1; }},
        {"underlined", [&] { control<QPushButton>(1040)->click(); },
         [&] { return params.bUnderline == 1; }},
    };
    int changes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(c.stored());
        EXPECT_TRUE(itemChangesReach(++changes));
    }
}

TEST_F(CalendarPageTest, TheFixedTextIsStoredAndShownAsItIsTyped)
{
    params.useText = 1;
    params.text = QStringLiteral("Old");
    load();
    auto* text = control<QLineEdit>(10001);
    EXPECT_EQ(text->text(), u"Old");
    text->selectAll();
    testsupport::typeText(text, QStringLiteral("新"));
    EXPECT_EQ(params.text, u"新");
    // The canvas draws the area again with the text as it stands.
    EXPECT_TRUE(itemChangesReach(1));
}

} // namespace
