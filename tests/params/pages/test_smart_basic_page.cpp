// The wizard's basic step for Smart models, offscreen: typed and stepped sizes, the unit sizes,
// the colour and the Smart colour type, and the step it leads to.

#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/pages/module_page.h"
#include "params/pages/smart_basic_page.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_settings_page.h"
#include "params/wizard/screen_param_wizard.h"
#include "platform/threads/window_message.h"
#include "protocol/packet_type.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/params/params_test_models.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::TestParamsHost;

namespace {

// At most 8192 x 512 dots, 1048576 in all.
// At most 1280 x 64 dots, 40960 in all.
constexpr int kModelOf40960Points = 0;
// A Smart model of the fourth generation twice as wide as kSmartModel: 16384 dots.
constexpr int kWideSmartModel = 40;

class SmartBasicPage : public testing::Test
{
protected:
    void SetUp() override
    {
        host.resources = testsupport::programResources();
        ScreenInfo last;
        last.cardType = kSmartModel;
        host.lastConfig = last;
        theSmartSettings() = CSmartSettings();
    }
    void TearDown() override { theSmartSettings() = CSmartSettings(); }

    void chooseUnit(CSmartBasicPage& page, const QString& size)
    {
        page.unitSizes()->setCurrentIndex(customUnitSizeTexts().indexOf(size));
        page.OnUnitSizeChosen();
    }
    // Types `text` key by key into `edit` and presses Enter in it.
    void typeKeys(UnitStepEdit* edit, const QString& text)
    {
        edit->findChild<QLineEdit*>()->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, int(c.unicode()), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
    }
    // Types `text` into `edit` and presses Enter in it.
    void type(UnitStepEdit* edit, const QString& text)
    {
        edit->findChild<QLineEdit*>()->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
    }

    testsupport::EnglishTexts english;
    TestParamsHost host;
};

TEST_F(SmartBasicPage, TypedSizesBecomeWholeBoardsWithinTheModel)
{
    struct Case
    {
        const char* what;
        const char16_t* unit;
        UnitStepEdit* (CSmartBasicPage::*field)() const;
        const char16_t* typed;
        int width;
        int height;
    };
    using Page = CSmartBasicPage;
    const Case cases[] = {
        {"100 dots on 32 x 16 boards", u"32 X 16", &Page::widthEdit, u"100", 96, 16},
        {"0 dots on 8 x 8 boards", u"8 X 8", &Page::widthEdit, u"0", 16, 16},
        {"5 dots on 8 x 8 boards", u"8 X 8", &Page::widthEdit, u"5", 16, 16},
        {"5 dots on 32 x 16 boards", u"32 X 16", &Page::widthEdit, u"5", 32, 16},
        {"4 boards across", u"32 X 16", &Page::acrossEdit, u"4", 128, 16},
        {"3 boards down", u"16 X 16", &Page::downEdit, u"3", 16, 48},
        {"no digits read as 0", u"16 X 16", &Page::heightEdit, u"x", 16, 16},
        {"wider than the model", u"8 X 8", &Page::widthEdit, u"99999", 8192, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScreenParamWizard wizard(host, -1, 0);
        wizard.params().width = 16;
        wizard.params().height = 16;
        CSmartBasicPage& page = *wizard.smartBasicPage();
        chooseUnit(page, QString::fromUtf16(c.unit));
        type((page.*c.field)(), QString::fromUtf16(c.typed));
        EXPECT_EQ(wizard.params().width, c.width);
        EXPECT_EQ(wizard.params().height, c.height);
        EXPECT_EQ(page.widthEdit()->text(), QString::number(c.width));
        EXPECT_EQ(page.acrossEdit()->text(), QString::number(c.width / page.unitWidth()));
        EXPECT_EQ(page.pointsLabel()->text(), QString::number(c.width * c.height));
    }
}

TEST_F(SmartBasicPage, TheSizeFieldsTakeDigitsOnly)
{
    struct Case
    {
        const char* what;
        UnitStepEdit* (CSmartBasicPage::*field)() const;
        const char16_t* typed;
        int width;
        int height;
    };
    using Page = CSmartBasicPage;
    const Case cases[] = {
        {"a minus sign in the dots across", &Page::widthEdit, u"-5", 16, 16},
        {"letters among the dots down", &Page::heightEdit, u"2x4", 16, 24},
        {"a minus sign in the boards across", &Page::acrossEdit, u"-3", 24, 16},
        {"letters among the boards down", &Page::downEdit, u"a5b", 16, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScreenParamWizard wizard(host, -1, 0);
        wizard.params().width = 16;
        wizard.params().height = 16;
        CSmartBasicPage& page = *wizard.smartBasicPage();
        chooseUnit(page, u"8 X 8"_s);
        typeKeys((page.*c.field)(), QString::fromUtf16(c.typed));
        EXPECT_EQ(wizard.params().width, c.width);
        EXPECT_EQ(wizard.params().height, c.height);
    }
}

TEST_F(SmartBasicPage, ANarrowerModelChosenOnTheFirstStepNarrowsTheScreenAtOnce)
{
    host.lastConfig->cardType = kWideSmartModel;
    CScreenParamWizard wizard(host, -1, 0);
    wizard.params().width = 12288;
    wizard.params().height = 16;
    CModulePage& module = *wizard.modulePage();
    module.fourthModels()->setCurrentText(GetCardTypeEntry(kSmartModel).name);
    module.OnFourthGeneration();
    ASSERT_EQ(wizard.params().cardType, kSmartModel);
    EXPECT_EQ(wizard.params().width, GetCardTypeEntry(kSmartModel).maxWidth);
    EXPECT_EQ(wizard.smartBasicPage()->widthEdit()->text(),
              QString::number(GetCardTypeEntry(kSmartModel).maxWidth));
}

TEST_F(SmartBasicPage, AStepBelowTheSmallestWidthCountsAsTheWidest)
{
    CScreenParamWizard wizard(host, -1, 0);
    CSmartBasicPage& page = *wizard.smartBasicPage();
    chooseUnit(page, u"8 X 8"_s);
    wizard.params().width = 16;
    wizard.params().height = 16;
    page.acrossEdit()->stepBy(-3);
    EXPECT_EQ(wizard.params().width, GetCardTypeEntry(kSmartModel).maxWidth);
    page.downEdit()->stepBy(2);
    EXPECT_EQ(wizard.params().height, 32);
    EXPECT_EQ(page.boardsLabel()->text(), u"4096"_s) << "1024 boards across, 4 down";
}

TEST_F(SmartBasicPage, TheColourSetsTheSmartColourTypeAndSharesThePoints)
{
    CScreenParamWizard wizard(host, -1, 0);
    CSmartBasicPage& page = *wizard.smartBasicPage();
    wizard.params().cardType = kModelOf40960Points;
    wizard.params().width = 640;
    wizard.params().height = 64;
    wizard.params().color = 0;
    page.LoadParams();
    EXPECT_EQ(wizard.params().width, 640);
    EXPECT_EQ(theSmartSettings().colorType, 2);

    page.colourRadio(1)->click();
    EXPECT_EQ(wizard.params().color, 1);
    EXPECT_EQ(theSmartSettings().colorType, 1);
    EXPECT_EQ(wizard.params().width, 320) << "two planes of 64 rows in 40960 points";
    page.colourRadio(2)->click();
    EXPECT_EQ(theSmartSettings().colorType, 0);
    EXPECT_EQ(SmartColourType(3), std::nullopt);

    // A colour the page does not offer keeps the radio and the colour type.
    wizard.params().color = 7;
    page.LoadParams();
    EXPECT_TRUE(page.colourRadio(2)->isChecked());
    EXPECT_EQ(theSmartSettings().colorType, 0);
}

// The chosen controller's Smart settings decide the colour: where they give another than the one
// chosen here, the page shows theirs and says so until a colour is chosen here again.
TEST_F(SmartBasicPage, AColourTheControllersSettingsGiveInsteadIsShownAndTold)
{
    host.devices = {{u"C1"_s, u"Card one"_s, 0}};
    host.lastConfig->deviceId = u"C1"_s;
    CScreenParamWizard wizard(host, -1, 0);
    wizard.SelectStep(1);
    CSmartBasicPage& page = *wizard.smartBasicPage();
    const auto controllerAnswers = [&](std::uint8_t colorType) {
        CSmartSettings settings;
        settings.colorType = colorType;
        postMessage(wizard.smartSettingsPage(), WM_DEVICE_DATA, 25, 0,
                    SmartBlockHeader(settings, 1025));
        QCoreApplication::processEvents();
    };
    const QString single = page.colourRadio(0)->text();
    const QString full = page.colourRadio(2)->text();
    page.colourRadio(0)->click();
    EXPECT_FALSE(page.colourNote()->isVisibleTo(&page));

    controllerAnswers(0);
    EXPECT_EQ(wizard.params().color, 2);
    EXPECT_TRUE(page.colourRadio(2)->isChecked());
    ASSERT_TRUE(page.colourNote()->isVisibleTo(&page));
    EXPECT_EQ(page.colourNote()->text(),
              languageText(u"SmartColourFromController").arg(full, single));
    EXPECT_NE(page.colourNote()->text(), u"SmartColourFromController"_s);
    wizard.SelectStep(2);
    wizard.SelectStep(1);
    EXPECT_TRUE(page.colourNote()->isVisibleTo(&page)) << "shown again, the page still says so";

    page.colourRadio(1)->click();
    EXPECT_EQ(wizard.params().color, 1);
    EXPECT_FALSE(page.colourNote()->isVisibleTo(&page));
    // Settings of the colour chosen here change nothing and say nothing.
    controllerAnswers(1);
    EXPECT_EQ(wizard.params().color, 1);
    EXPECT_FALSE(page.colourNote()->isVisibleTo(&page));
}

TEST_F(SmartBasicPage, TheUnitNumberSelectsTheUnitSize)
{
    CScreenParamWizard wizard(host, -1, 0);
    CSmartBasicPage& page = *wizard.smartBasicPage();
    wizard.params().unitBoardId = 815;
    page.LoadParams();
    EXPECT_EQ(page.unitSizes()->currentText(), u"128 X 8"_s);
    EXPECT_EQ(page.unitWidth(), 128);
    EXPECT_EQ(page.unitHeight(), 8);

    // A built-in board of the basic page becomes the first size.
    wizard.params().unitBoardId = 1;
    page.LoadParams();
    EXPECT_EQ(page.unitSizes()->currentText(), u"8 X 8"_s);
    EXPECT_EQ(wizard.params().unitBoardId, 800);

    chooseUnit(page, u"24 X 12"_s);
    EXPECT_EQ(wizard.params().unitBoardId, 804);
    EXPECT_EQ(wizard.params().width % 24, 0);
    EXPECT_EQ(wizard.params().height % 12, 0);
}

TEST_F(SmartBasicPage, ACrossShapedScreenTakesItsSizeElsewhere)
{
    CScreenParamWizard wizard(host, -1, 1);
    CSmartBasicPage& page = *wizard.smartBasicPage();
    page.LoadParams();
    for (UnitStepEdit* edit :
         {page.acrossEdit(), page.downEdit(), page.widthEdit(), page.heightEdit()})
        EXPECT_FALSE(edit->isEnabled());
    wizard.params().screenType = 0;
    page.LoadParams();
    EXPECT_TRUE(page.widthEdit()->isEnabled());
}

TEST_F(SmartBasicPage, ItIsTheSmartModelsSecondStepAndLeadsToTheThird)
{
    for (const int screenType : {0, 1}) {
        host.lastConfig->screenType = screenType;
        CScreenParamWizard wizard(host, -1, screenType);
        wizard.SelectStep(1);
        ASSERT_EQ(wizard.shownPage(), WizardPage::SmartBasic);
        CSmartBasicPage& page = *wizard.smartBasicPage();
        EXPECT_EQ(page.memory()->currentText(), u"8M"_s);
        EXPECT_FALSE(page.memory()->isEnabled());
        EXPECT_FALSE(page.useBackground()->isVisibleTo(&page));
        page.buttons().next->click();
        EXPECT_EQ(wizard.shownPage(),
                  screenType == 0 ? WizardPage::SmartSettings : WizardPage::Cross);
    }
}

} // namespace
