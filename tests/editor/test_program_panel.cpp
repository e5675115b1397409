// The program parameter panel: binding a program (colour list by colour type, date order), the
// enabling rule of the border controls, times and dates in the pickers (dates in several time
// zones), border edits that fit the areas and tell the canvas, the cross-screen rule and the
// custom border button.

#include "editor/program/program_panel_host.h"
#include "editor/program/program_settings_panel.h"
#include "model/area/region.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"
#include "platform/threads/window_message.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The canvas as the panel reaches it: counts full redraws and the item-changed notices.
class RecordingCanvas : public QWidget, public MessageWindow
{
public:
    RecordingCanvas()
        : MessageWindow(this)
    {
        onMessage(WM_ITEM_CHANGED, [this](const WindowMessage&) {
            ++itemChanged;
            return LRESULT(0);
        });
    }
    int itemChanged = 0;
};

class FakeHost : public ProgramPanelHost
{
public:
    ItemIndex selection() const override { return selected; }
    void UpdateCanvas() override { ++redraws; }
    QObject* canvasWindow() const override { return canvas.get(); }

    ItemIndex selected{0, 0, -1};
    int redraws = 0;
    std::unique_ptr<RecordingCanvas> canvas = std::make_unique<RecordingCanvas>();
};

// A custom pattern of `width` x `height` red cells.
QByteArray redPattern(int width, int height)
{
    return testsupport::customBorderBytes(width, height, [](int, int) { return qRgb(255, 0, 0); });
}

class ProgramParameterPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::loadLanguage(QStringLiteral("English"));
        screen = document.AddScreen();
        screen->width = 128;
        screen->height = 32;
        program = document.AddProgram(0);
        panelOwner = std::make_unique<CProgramSettingsPanel>(document, &host);
    }

    template<class Control> Control* control(const char* name)
    {
        auto* found = panel().findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // An area of `width` x `height` dots at (x, y).
    CRegion* addArea(int x, int y, int width, int height)
    {
        CRegion* area = document.AddArea(0, 0, kSingleLineTextArea);
        const int zoom = screen->zoom;
        area->SetRect(x * zoom, y * zoom, width * zoom, height * zoom);
        return area;
    }

    // Binds the program with the values the test just gave it.
    void bindAnew(int colorType) { panel().SetProgram(program, colorType); }

    // The user picks entry `index` of a list.
    void pick(const char* list, int index)
    {
        auto* combo = control<QComboBox>(list);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    CProjectDocument document;
    CScreen* screen = nullptr;
    CProgram* program = nullptr;
    FakeHost host;
    // Made once the texts are loaded, as the program makes it.
    std::unique_ptr<CProgramSettingsPanel> panelOwner;
    CProgramSettingsPanel& panel() { return *panelOwner; }
};

TEST_F(ProgramParameterPanel, TheColourListFollowsTheScreenAndAColourBeyondItBecomesTheFirst)
{
    struct Case
    {
        int colorType;
        int stored;
        QStringList colours;
        int bound;
    };
    const QStringList all = {"Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "White"};
    const Case cases[] = {
        {0, 4, {"Red"}, 0},      {0, -1, {"Red"}, 0}, {1, 2, all.first(3), 2},
        {1, 3, all.first(3), 0}, {2, 6, all, 6},      {7, 1, {}, 0},
    };
    auto* list = control<QComboBox>("colourList");
    for (const Case& c : cases) {
        program->ColorPurityMagic = c.stored;
        bindAnew(c.colorType);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        EXPECT_EQ(shown, c.colours) << c.colorType << " " << c.stored;
        EXPECT_EQ(program->ColorPurityMagic, c.bound) << c.colorType << " " << c.stored;
        EXPECT_EQ(list->currentIndex(), c.colours.isEmpty() ? -1 : c.bound);
    }
    // A language change offers every colour until the next program is bound.
    panel().UpdateLanguageTexts();
    EXPECT_EQ(list->count(), 7);
}

TEST_F(ProgramParameterPanel, TheListsOfSpeedsEffectsAndPatterns)
{
    auto* speeds = control<QComboBox>("speedList");
    ASSERT_EQ(speeds->count(), 19);
    EXPECT_EQ(speeds->itemText(0), QStringLiteral("+9"));
    EXPECT_EQ(speeds->itemText(9), QStringLiteral("0"));
    EXPECT_EQ(speeds->itemText(18), QStringLiteral("-9"));
    auto* effects = control<QComboBox>("effectList");
    ASSERT_EQ(effects->count(), 3);
    EXPECT_EQ(effects->itemText(2), QStringLiteral("Blink"));

    struct Picker
    {
        const char* name;
        int entries;
        QString lastLabel;
        int iconHeight;
    };
    for (const Picker& p :
         {Picker{"purityPicker", 106, "8", 12}, Picker{"motleyPicker", 73, "8", 12},
          Picker{"tricolorPicker", 125, "8", 9}}) {
        auto* picker = control<QComboBox>(p.name);
        ASSERT_EQ(picker->count(), p.entries) << p.name;
        EXPECT_EQ(picker->itemText(0), QStringLiteral("1")) << p.name;
        EXPECT_EQ(picker->itemText(p.entries - 1), p.lastLabel) << p.name;
        EXPECT_EQ(picker->iconSize(), QSize(64, p.iconHeight)) << p.name;
    }
    EXPECT_EQ(control<QComboBox>("tricolorPicker")->itemData(5).toInt(), 715);
    EXPECT_EQ(control<QComboBox>("purityPicker")->itemText(10), QStringLiteral("2"));
}

TEST_F(ProgramParameterPanel, OnlyTheControlsOfTheBordersModeAreEnabled)
{
    const std::vector<const char*> pickers = {"purityPicker", "colourList", "motleyPicker",
                                              "customButton", "tricolorPicker"};
    struct Case
    {
        int borderType;
        int mode;
        std::vector<const char*> enabled; // among the pickers
    };
    const Case cases[] = {
        {2, 0, {"purityPicker", "colourList"}},
        {2, 1, {"motleyPicker"}},
        {2, 2, {"customButton"}},
        {2, 3, {"tricolorPicker"}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        program->BorderType = c.borderType;
        program->TypeMagic = c.mode;
        bindAnew(2);
        for (const char* name : pickers) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(),
                                            std::string_view(name)) != c.enabled.end();
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), expected) << name << " " << c.mode;
        }
        for (const char* name : {"modeTricolor", "speedList", "effectList"})
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), c.borderType != 0) << name;
        EXPECT_TRUE(control<QCheckBox>("border")->isEnabled());
    }

    // Switching the border off disables all of them and stores no border.
    program->BorderType = 2;
    bindAnew(2);
    control<QCheckBox>("border")->click();
    EXPECT_EQ(program->BorderType, 0);
    for (const char* name : {"modePurity", "tricolorPicker", "speedList", "effectList"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    control<QCheckBox>("border")->click();
    EXPECT_EQ(program->BorderType, 2);
    // A mode radio moves the enabled picker along.
    control<QRadioButton>("modeMotley")->click();
    EXPECT_EQ(program->TypeMagic, 1);
    EXPECT_TRUE(control<QWidget>("motleyPicker")->isEnabled());
    EXPECT_FALSE(control<QWidget>("tricolorPicker")->isEnabled());
}

TEST_F(ProgramParameterPanel, TimesShowAsTheirHoursMinutesAndSecondsAndGoBackAsSeconds)
{
    program->SpecifedTimeEnabled = 1;
    program->timeStart = 3661;
    program->timeEnd = 0;
    panel().SetProgram(program, 0);
    auto* start = control<QTimeEdit>("timeStart");
    auto* end = control<QTimeEdit>("timeEnd");
    EXPECT_EQ(start->time(), QTime(1, 1, 1));
    EXPECT_TRUE(start->isEnabled());
    end->setTime(QTime(23, 59, 59));
    EXPECT_EQ(program->timeEnd, 86399);

    // A time the picker cannot show stays in the program until the user picks another.
    program->timeStart = 90000;
    bindAnew(0);
    EXPECT_EQ(start->time(), QTime(0, 0));
    panel().SaveToProgram();
    EXPECT_EQ(program->timeStart, 90000);

    control<QCheckBox>("specifiedTime")->click();
    EXPECT_EQ(program->SpecifedTimeEnabled, 0);
    EXPECT_FALSE(start->isEnabled());
}

// A picked date is that date's days since 1970 times 86400 and shows as the same date, in any time
// zone (east of UTC, west of it with a daylight-saving change, and 12:45 ahead).
TEST_F(ProgramParameterPanel, DatesAreWholeDaysCountedAsUtcAndKeepTheirOrder)
{
    const qint64 day = 86400;
    const qint64 march10 = 19792 * day; // 2024-03-10
    for (const char* zone : {"Asia/Shanghai", "America/New_York", "Pacific/Chatham"}) {
        SCOPED_TRACE(zone);
        const testsupport::ScopedTimeZone timeZone(zone);
        program->SpecifedDateEnabled = 1;
        program->DateStart = march10 + 23 * 3600 + 59 * 60; // late in the day
        program->DateEnd = march10 - day + 60;              // the day before: end moves up
        bindAnew(0);
        auto* start = control<QDateEdit>("dateStart");
        auto* end = control<QDateEdit>("dateEnd");
        EXPECT_EQ(start->date(), QDate(2024, 3, 10));
        EXPECT_EQ(end->date(), QDate(2024, 3, 10));
        EXPECT_EQ(program->DateEnd, program->DateStart);
        panel().SaveToProgram();
        EXPECT_EQ(program->DateStart, march10);
        EXPECT_EQ(program->DateEnd, march10);

        end->setDate(QDate(2024, 3, 31));
        EXPECT_EQ(program->DateEnd, march10 + 21 * day);
        // A start after the end takes the end along, an end before the start the start.
        start->setDate(QDate(2024, 11, 3));
        EXPECT_EQ(program->DateStart, 20030 * day);
        EXPECT_EQ(program->DateEnd, 20030 * day);
        EXPECT_EQ(end->date(), QDate(2024, 11, 3));
        end->setDate(QDate(2024, 1, 1));
        EXPECT_EQ(program->DateStart, 19723 * day);
        EXPECT_EQ(start->date(), QDate(2024, 1, 1));

        // Bound again, the stored days show as the same dates.
        panel().SetProgram(program, 0);
        EXPECT_EQ(start->date(), QDate(2024, 1, 1));
        EXPECT_EQ(end->date(), QDate(2024, 1, 1));
    }
}

// Dates of a damaged file that the pickers cannot show: the nearest date the pickers offer shows,
// and the program keeps its whole day rather than a date that arithmetic wrapped into another.
TEST_F(ProgramParameterPanel, DatesBeyondThePickersShowTheNearestAndKeepTheirDay)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    struct Case
    {
        qint64 stored;
        QDate shown;
        qint64 kept;
    };
    const Case cases[] = {
        {lowest, QDate(1970, 1, 1), -9223372036854720000},
        {lowest + 1, QDate(1970, 1, 1), -9223372036854720000},
        {-1, QDate(1970, 1, 1), -86400},
        {4291747200 + 5, QDate(2105, 12, 31), 4291747200}, // 2106-01-01
        {highest, QDate(2105, 12, 31), 9223372036854720000},
    };
    auto* start = control<QDateEdit>("dateStart");
    auto* end = control<QDateEdit>("dateEnd");
    for (const Case& c : cases) {
        program->SpecifedDateEnabled = 1;
        program->DateStart = program->DateEnd = c.stored;
        bindAnew(0);
        EXPECT_EQ(start->date(), c.shown) << c.stored;
        EXPECT_EQ(end->date(), c.shown) << c.stored;
        panel().SaveToProgram();
        EXPECT_EQ(program->DateStart, c.kept) << c.stored;
        EXPECT_EQ(program->DateEnd, c.kept) << c.stored;
    }
}

TEST_F(ProgramParameterPanel, ScheduleEditsGoInAtOnceSpeedAndEffectWhenStored)
{
    program->PlayType = 0;
    program->SundayEnbaled = 1;
    panel().SetProgram(program, 0);
    EXPECT_FALSE(control<QLineEdit>("playLength")->isEnabled());
    control<QCheckBox>("fixedTime")->click();
    EXPECT_EQ(program->PlayType, 1);
    EXPECT_TRUE(control<QLineEdit>("playLength")->isEnabled());
    Q_EMIT control<QLineEdit>("playLength")->textEdited(QStringLiteral("45"));
    EXPECT_EQ(program->PlayLength, 45);
    Q_EMIT control<QLineEdit>("playLength")->textEdited(QString());
    EXPECT_EQ(program->PlayLength, 0);
    control<QCheckBox>("Sunday")->click();
    EXPECT_EQ(program->SundayEnbaled, 0);

    program->SpeedMagic = 9;
    pick("speedList", 0);
    pick("effectList", 2);
    EXPECT_EQ(program->SpeedMagic, 9);
    panel().SaveToProgram();
    EXPECT_EQ(program->SpeedMagic, 0);
    EXPECT_EQ(program->EffectMagic, 2);

    // Binding shows the program as it is: what the panel held and had not stored is the caller's
    // to store first (the pane does).
    pick("speedList", 4);
    panel().SetProgram(program, 0);
    EXPECT_EQ(program->SpeedMagic, 0);
    EXPECT_EQ(control<QComboBox>("speedList")->currentIndex(), 0);

    // Unbound, the panel writes nowhere.
    panel().SetProgram(nullptr, 0);
    panel().SaveToProgram();
    control<QCheckBox>("fixedTime")->click();
    EXPECT_EQ(program->PlayType, 1);
}

TEST_F(ProgramParameterPanel, ABorderEditFitsTheAreasInsideTheBorderAndTellsTheCanvas)
{
    CRegion* area = addArea(0, 0, 64, 16);
    program->IndexPurityMagic = 20; // 3 dots wide
    panel().SetProgram(program, 0);
    control<QCheckBox>("border")->click();
    EXPECT_EQ(program->BorderType, 2);
    EXPECT_EQ(program->WidthMagic, 3);
    EXPECT_EQ(program->LengthMagic, 64);
    EXPECT_EQ((std::array{area->GetX(), area->GetY()}), (std::array{3, 3}));
    EXPECT_GE(host.redraws, 2);
    testsupport::processEventsUntil([this] { return host.canvas->itemChanged > 0; });
    EXPECT_EQ(host.canvas->itemChanged, 1);

    // A narrower pattern leaves the area where it is: nothing to tell.
    pick("purityPicker", 0);
    EXPECT_EQ(program->WidthMagic, 1);
    QApplication::processEvents();
    EXPECT_EQ(host.canvas->itemChanged, 1);
    // A wider tricolour pattern pushes it in again.
    control<QRadioButton>("modeTricolor")->click();
    pick("tricolorPicker", 115); // 8 dots
    EXPECT_EQ((std::array{program->WidthMagic, program->LengthMagic}), (std::array{8, 32}));
    EXPECT_EQ((std::array{area->GetX(), area->GetY(), area->GetHeight()}), (std::array{8, 8, 16}));

    // Without a program at the tree's selection nothing is fitted.
    host.selected = {0, 1, -1};
    pick("tricolorPicker", 124);
    EXPECT_EQ(area->GetX(), 8);
}

// Storing the panel, as the pane does when the selection moves on, changes no border size: only a
// border edit does, and it fits the areas inside the new border.
TEST_F(ProgramParameterPanel, StoringThePanelLeavesTheBorderSizeToTheBorderEdits)
{
    program->BorderType = 2;
    program->IndexPurityMagic = 20; // 3 dots wide, stored by an older file as 1
    program->WidthMagic = 1;
    CRegion* area = addArea(1, 1, 64, 16);
    panel().SetProgram(program, 0);
    panel().SaveToProgram();
    EXPECT_EQ(program->WidthMagic, 1);
    EXPECT_EQ(area->GetX(), 1);

    pick("purityPicker", 20);
    EXPECT_EQ(program->WidthMagic, 3);
    EXPECT_EQ((std::array{area->GetX(), area->GetY()}), (std::array{3, 3}));
}

TEST_F(ProgramParameterPanel, RemovingTheBorderOfACrossProgramFillsItsFirstArea)
{
    screen->screenType = 1;
    program->nProgramFlag = 1;
    program->BorderType = 2;
    program->IndexPurityMagic = 10; // 2 dots wide
    CRegion* area = addArea(2, 2, 124, 28);
    panel().SetProgram(program, 0);
    control<QCheckBox>("border")->click();
    EXPECT_EQ((std::array{area->GetX(), area->GetY(), area->GetWidth(), area->GetHeight()}),
              (std::array{0, 0, 128, 32}));
    // Ticked again, only the fitting moves it.
    control<QCheckBox>("border")->click();
    EXPECT_EQ((std::array{area->GetX(), area->GetY(), area->GetWidth(), area->GetHeight()}),
              (std::array{2, 2, 124, 28}));

    // An ordinary program keeps its area where it was.
    program->nProgramFlag = 0;
    screen->screenType = 0;
    control<QCheckBox>("border")->click();
    EXPECT_EQ(area->GetX(), 2);
}

TEST_F(ProgramParameterPanel, TheCustomBorderButtonShowsTheProgramsPattern)
{
    auto* button = control<QToolButton>("customButton");
    program->BorderType = 2;
    program->TypeMagic = 2;
    const QByteArray rowMissing = testsupport::customBorderBytes(
        20, 3, [](int, int) { return qRgb(255, 0, 0); }, 20, 4);
    for (const QByteArray& none : {QByteArray(), rowMissing, redPattern(65, 2), redPattern(8, 13),
                                   QByteArray("\0\0\0\1", 4)}) {
        program->MagicBorder = none;
        panel().SetProgram(program, 2);
        EXPECT_TRUE(button->icon().isNull()) << none.size();
        EXPECT_EQ(button->text(), QString()) << none.size();
    }

    QList<QByteArray> given;
    std::optional<QByteArray> drawn;
    panel().setCustomBorderEditor([&](QWidget*, const QByteArray& current, const LanguageTexts*) {
        given.append(current);
        return drawn;
    });
    button->click(); // cancelled
    EXPECT_EQ(program->MagicBorder, given.front());
    drawn = redPattern(20, 3);
    button->click();
    EXPECT_EQ(program->MagicBorder, *drawn);
    EXPECT_EQ(button->text(), QStringLiteral("3"));
    EXPECT_EQ(button->icon().availableSizes().value(0), QSize(64, 3));
    EXPECT_EQ((std::array{program->WidthMagic, program->LengthMagic}), (std::array{3, 20}));
}

} // namespace

// What the user leaves in the play length is what the program gives back after a save and a
// reload: the field keeps to the whole numbers the program stores.
TEST_F(ProgramParameterPanel, ThePlayLengthKeepsWhatAReloadGivesBack)
{
    struct Case
    {
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("2147483648"), QStringLiteral("2147483647")}, // one past the largest
        {QStringLiteral("99999999999"), QStringLiteral("2147483647")},
        {QStringLiteral("-1"), QStringLiteral("1")}, // the sign is refused
        {QStringLiteral("86400"), QStringLiteral("86400")},
    };
    program->PlayType = 1;
    panel().SetProgram(program, 0);
    auto* playLength = control<QLineEdit>("playLength");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        playLength->selectAll();
        testsupport::typeText(playLength, c.typed);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(playLength, &press);
        EXPECT_EQ(playLength->text(), c.shown);
        panel().SaveToProgram();
        program->WriteProgramAttributes();

        CProgram reloaded(new AttributeNode(*program->node()), screen, false);
        EXPECT_EQ(QString::number(reloaded.PlayLength), c.shown);
    }
}
