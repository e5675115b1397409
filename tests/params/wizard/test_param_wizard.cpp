#include "controls/buttons/menu_button.h"
#include "controls/colour_label.h"
#include "model/area/region.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/pages/advanced_page.h"
#include "params/pages/basic_page.h"
#include "params/pages/module_page.h"
#include "params/pages/unit_step_edit.h"
#include "params/scan_mode/scan_mode_picker.h"
#include "params/scan_mode/scan_mode_texts.h"
#include "params/wizard/screen_param_block.h"
#include "params/wizard/screen_param_wizard.h"
#include "protocol/packet_type.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/params/params_test_models.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::TestParamsHost;

namespace {

// A model 512 dots wide at most, with room for 16384 dots.
constexpr int kNarrowModel = 6;
// The custom unit-board entry "20 X 10".
constexpr int kCustom20x10 = 3;

class ParamWizard : public testing::Test
{
protected:
    void SetUp() override { host.resources = testsupport::programResources(); }

    // A screen of the host's document with one program holding one area.
    CScreen* addScreenWithArea()
    {
        CScreen* screen = host.doc.AddScreen();
        host.doc.AddProgram(0);
        host.doc.AddArea(0, 0, 1);
        return screen;
    }

    testsupport::EnglishTexts english;
    TestParamsHost host;
};

TEST_F(ParamWizard, TheModelPageShowsTheGenerationAndTheTipOfTheThird)
{
    CScreenParamWizard wizard(host, -1, 0);
    CModulePage& module = *wizard.modulePage();
    // No model has type 19: the first row stands in, a model of the third generation.
    module.Load(19);
    EXPECT_TRUE(module.thirdRadio()->isChecked());
    EXPECT_TRUE(module.thirdModels()->isEnabled());
    EXPECT_FALSE(module.fourthModels()->isEnabled());
    EXPECT_EQ(module.thirdModels()->currentText(), cardTypeTable().front().name);
    const QTextBlock tip = module.description()->document()->lastBlock();
    EXPECT_EQ(tip.text(), languageText(u"NotSupportTips"));
    EXPECT_EQ(tip.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));

    module.Load(20);
    EXPECT_TRUE(module.fourthRadio()->isChecked());
    EXPECT_FALSE(module.thirdModels()->isEnabled());
    EXPECT_FALSE(module.description()->toPlainText().contains(languageText(u"NotSupportTips")));
    // Read as shown: without the invisible joiners that keep the arrows on one line.
    EXPECT_TRUE(module.description()
                    ->toPlainText()
                    .remove(QChar(0x2060))
                    .startsWith(languageText(u"MaximumOfRange") +
                                u"Single colour:->32*768px  Two colours->32*384px\n"));
}

TEST_F(ParamWizard, ASmartModelGivesANormalScreenThreeTabsAndAnOrdinaryOneFour)
{
    CScreenParamWizard wizard(host, -1, 0);
    CModulePage& module = *wizard.modulePage();
    EXPECT_EQ(wizard.tabTexts(),
              QStringList({u"Module"_s, u"Basic settings"_s, u"Advanced settings"_s,
                           u"Read back and Export/Import"_s}));
    wizard.basicPage()->autoSearch()->setChecked(true);
    module.fourthModels()->setCurrentText(GetCardTypeEntry(kSmartModel).name);
    module.OnFourthGeneration();
    EXPECT_EQ(wizard.tabCount(), 3);
    EXPECT_EQ(wizard.params().cardType, kSmartModel);
    EXPECT_EQ(wizard.params().programMemory, 1);
    EXPECT_FALSE(wizard.basicPage()->autoSearch()->isChecked()) << "rebuilt tabs clear the search";

    module.fourthModels()->setCurrentText(GetCardTypeEntry(kOrdinaryModel).name);
    module.OnFourthGeneration();
    EXPECT_EQ(wizard.tabCount(), 4);
    EXPECT_EQ(wizard.params().programMemory, 0);
    // The same model again rebuilds nothing.
    wizard.basicPage()->autoSearch()->setChecked(true);
    module.Load(kOrdinaryModel);
    EXPECT_TRUE(wizard.basicPage()->autoSearch()->isChecked());
}

TEST_F(ParamWizard, StepsShowTheirPagesAndNoneWhereTheScreenHasNoStep)
{
    CScreenParamWizard cross(host, -1, 1);
    EXPECT_EQ(cross.tabCount(), 5);
    cross.OnNext();
    EXPECT_EQ(cross.shownPage(), WizardPage::Basic);
    cross.OnNext();
    EXPECT_EQ(cross.shownPage(), WizardPage::Cross);
    cross.tabBar()->setCurrentIndex(3);
    EXPECT_EQ(cross.shownPage(), WizardPage::Advanced);
    cross.OnPrev();
    EXPECT_EQ(cross.shownPage(), WizardPage::Cross);

    CScreenParamWizard normal(host, -1, 0);
    normal.params().cardType = kSmartModel;
    normal.ShowStep(3);
    EXPECT_EQ(normal.shownPage(), WizardPage::None);
}

TEST_F(ParamWizard, ACustomUnitBoardSizesTheScreenInWholeBoards)
{
    CScreenParamWizard wizard(host, -1, 0);
    wizard.params().cardType = kNarrowModel;
    CBasicPage& basic = *wizard.basicPage();
    basic.customSizes()->setCurrentIndex(kCustom20x10);
    basic.OnCustomBoard();
    EXPECT_EQ(basic.unitWidth(), 20);
    EXPECT_EQ(basic.unitHeight(), 10);
    EXPECT_EQ(wizard.params().unitBoardId, 803);
    EXPECT_TRUE(basic.scanModeButton()->isEnabled());
    EXPECT_TRUE(basic.autoSearch()->isEnabled());

    basic.customSizes()->setCurrentIndex(customUnitSizeTexts().indexOf(u"32 X 16"_s));
    basic.OnCustomSizeChosen();
    basic.widthEdit()->setNumber(1000);
    basic.OnSizeTyped(basic.widthEdit());
    EXPECT_EQ(wizard.params().width, 512);
    EXPECT_EQ(basic.widthEdit()->text(), u"512"_s);
    EXPECT_EQ(basic.acrossEdit()->text(), u"16"_s);
    basic.heightEdit()->stepBy(-1);
    EXPECT_EQ(wizard.params().height, 16);
    EXPECT_EQ(basic.pointsLabel()->text(), u"8192"_s);
    EXPECT_EQ(basic.boardsLabel()->text(), u"16"_s);
}

TEST_F(ParamWizard, APresetTakesTheBuiltInBoardsSettings)
{
    CScreenParamWizard wizard(host, -1, 0);
    CBasicPage& basic = *wizard.basicPage();
    ASSERT_GT(basic.builtInBoards()->count(), 0);
    wizard.params().scanMode = 0;
    wizard.params().useRowDecoder = 0;
    basic.customSizes()->setCurrentIndex(0);
    basic.OnCustomBoard();
    basic.autoSearch()->setChecked(true);
    basic.OnAutoSearchToggled();

    basic.OnPreset(1);
    EXPECT_EQ(wizard.params().unitBoardId, 1);
    EXPECT_EQ(wizard.params().scanMode, 5);
    EXPECT_EQ(wizard.params().useRowDecoder, 1);
    EXPECT_EQ(wizard.params().ghosting, 50);
    EXPECT_EQ(basic.unitWidth(), 32);
    EXPECT_EQ(basic.unitHeight(), 16);
    EXPECT_TRUE(basic.builtInRadio()->isChecked());
    EXPECT_TRUE(basic.presetRadio(0)->isChecked());
    EXPECT_FALSE(basic.scanModeButton()->isEnabled()) << "a built-in board brings its scan mode";
    EXPECT_FALSE(basic.autoSearch()->isChecked());
    EXPECT_TRUE(basic.beginButton()->isHidden());
    EXPECT_FALSE(basic.picturePath().isEmpty());
}

// The numbers of the boards the built-in list offers, in its order.
std::vector<int> offeredBoards(const CBasicPage& basic)
{
    std::vector<int> offered;
    for (int item = 0; item < basic.builtInBoards()->count(); ++item)
        offered.push_back(basic.builtInBoards()->itemData(item).toInt());
    return offered;
}

TEST_F(ParamWizard, AColourOffersTheBuiltInBoardsOfThatColour)
{
    CScreenParamWizard wizard(host, -1, 0);
    CBasicPage& basic = *wizard.basicPage();
    basic.OnPreset(1);
    ASSERT_EQ(wizard.params().color, 0);
    struct Case
    {
        int colour;
        int board;
        std::vector<int> offered;
        int unitWidth;
    };
    const Case cases[] = {
        {2, 4, {4, 6}, 32},    // the single-red P10 gives way to the full-colour one
        {1, 2, {2, 3, 7}, 64}, // and that to the first two-colour board
        {1, 2, {2, 3, 7}, 64}, // a board of the colour stays
        {0, 1, {1, 5}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.colour);
        basic.colourRadio(c.colour)->click();
        EXPECT_EQ(wizard.params().color, c.colour);
        EXPECT_EQ(wizard.params().unitBoardId, c.board);
        EXPECT_EQ(basic.builtInBoards()->currentData().toInt(), c.board);
        EXPECT_EQ(offeredBoards(basic), c.offered);
        EXPECT_EQ(basic.unitWidth(), c.unitWidth);
        EXPECT_TRUE(basic.colourRadio(c.colour)->isChecked());
    }

    // A preset of another colour brings its colour and its colour's boards.
    basic.OnPreset(3);
    EXPECT_EQ(wizard.params().color, 1);
    EXPECT_EQ(offeredBoards(basic), (std::vector<int>{2, 3, 7}));
    EXPECT_EQ(basic.builtInBoards()->currentData().toInt(), 3);

    // A stored screen keeps a board of another colour, and the list shows it.
    wizard.params().color = 2;
    wizard.params().unitBoardId = 1;
    wizard.LoadPages();
    EXPECT_EQ(offeredBoards(basic), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(basic.builtInBoards()->currentData().toInt(), 1);
    EXPECT_EQ(wizard.params().color, 2);
    EXPECT_EQ(wizard.params().unitBoardId, 1);
}

TEST_F(ParamWizard, AColourWithoutBuiltInBoardsTakesACustomSize)
{
    QTemporaryDir resources;
    ASSERT_TRUE(QDir(resources.path()).mkpath(u"BusFile"_s));
    ASSERT_TRUE(QFile::copy(host.resources + u"/BusFile/Bus-1-P10-red.xml"_s,
                            resources.filePath(u"BusFile/Bus-1-P10-red.xml"_s)));
    host.resources = resources.path();
    CScreenParamWizard wizard(host, -1, 0);
    CBasicPage& basic = *wizard.basicPage();
    basic.OnPreset(1);
    ASSERT_EQ(wizard.params().unitBoardId, 1);
    basic.colourRadio(2)->click();
    EXPECT_EQ(wizard.params().color, 2);
    EXPECT_GE(wizard.params().unitBoardId, kCustomUnitIdBase);
    EXPECT_TRUE(basic.customRadio()->isChecked());
    EXPECT_TRUE(offeredBoards(basic).empty());
}

TEST_F(ParamWizard, ThePickersChoiceIsTheScanMode)
{
    CScreenParamWizard wizard(host, -1, 0);
    sendMessage(&wizard, kScanTypeChosen, 100);
    EXPECT_EQ(wizard.params().scanMode, 100);
    EXPECT_EQ(wizard.basicPage()->scanModeButton()->text(), GetScanModeText(100));
    EXPECT_FALSE(GetScanModeText(100).isEmpty());
}

TEST_F(ParamWizard, TheSearchButtonsDriveTheScanSearch)
{
    addScreenWithArea()->communicationType = kMediumUsbDisk;
    host.selectedScreen = 0;
    CScreenParamWizard wizard(host, -1, 0);
    CBasicPage& basic = *wizard.basicPage();
    basic.customSizes()->setCurrentIndex(0);
    basic.OnCustomBoard();
    basic.autoSearch()->click();
    ASSERT_TRUE(basic.beginButton()->isVisibleTo(&basic));

    basic.beginButton()->click();
    EXPECT_EQ(host.sentCommands, std::vector<std::uint8_t>{149});
    EXPECT_EQ(basic.beginButton()->text(), languageText(u"Pause"));
    EXPECT_FALSE(basic.nextScanButton()->isEnabled());
    EXPECT_FALSE(basic.sendButton()->isEnabled());
    // Clearing the check box stops the search.
    basic.autoSearch()->click();
    EXPECT_EQ(host.sentCommands.back(), 148);
    EXPECT_TRUE(basic.nextScanButton()->isEnabled());
    EXPECT_TRUE(basic.sendButton()->isEnabled());
    EXPECT_EQ(basic.beginButton()->text(), languageText(u"Begin"));

    basic.autoSearch()->click();
    wizard.params().scanMode = 4;
    basic.nextScanButton()->click();
    EXPECT_EQ(host.sentCommands.back(), 150 + 5);
    EXPECT_EQ(basic.scanModeButton()->text(), GetScanModeText(5));
}

TEST_F(ParamWizard, UseDefaultResetsTheAdvancedOptionsAndLocksThem)
{
    CScreenParamWizard wizard(host, -1, 0);
    CAdvancedPage& advanced = *wizard.advancedPage();
    ScreenInfo& params = wizard.params();
    params.useDefaultAdvancedSetting = 0;
    params.ghosting = 9;
    params.frequencyIndex = 3;
    params.buttonSetting2 = 2;
    advanced.LoadParams();
    EXPECT_EQ(advanced.ghosting()->value(), 9);
    EXPECT_EQ(advanced.frequency()->currentIndex(), 3);

    for (const bool useDefault : {true, false}) {
        params.ghosting = 9;
        params.optimize = 12;
        advanced.useDefault()->setChecked(useDefault);
        advanced.OnUseDefaultSetting();
        EXPECT_EQ(advanced.ghosting()->isEnabled(), !useDefault);
        EXPECT_EQ(advanced.frequency()->isEnabled(), !useDefault);
        EXPECT_EQ(params.ghosting, 50);
        EXPECT_EQ(params.optimize, 4);
        EXPECT_EQ(params.frequencyIndex, 8) << "the entry 200HZ";
        EXPECT_EQ(params.buttonSetting2, 0);
        EXPECT_EQ(params.useDefaultAdvancedSetting, useDefault ? 1 : 0);
        EXPECT_EQ(advanced.frequency()->currentText(), u"200HZ"_s);
    }

    // Loading with the defaults in use stores them over what the parameters held.
    params.useDefaultAdvancedSetting = 1;
    params.dataMirror = 1;
    params.clockDelay = 1;
    advanced.LoadParams();
    EXPECT_EQ(params.dataMirror, 0);
    EXPECT_EQ(params.clockDelay, 0);
    EXPECT_FALSE(advanced.dataMirror()->isEnabled());
}

TEST_F(ParamWizard, SendGoesOutAsOperation13AndAppliesToAnEditedScreenOnly)
{
    CScreen* screen = addScreenWithArea();
    {
        CScreenParamWizard newScreen(host, -1, 0);
        newScreen.params().width = 64;
        newScreen.advancedPage()->sendButton()->click();
        ASSERT_EQ(host.sentFiles.size(), 1u);
        EXPECT_EQ(host.sentFiles[0].operation, 13);
        EXPECT_EQ(host.sentFiles[0].parameter, BuildScreenParamBlock(newScreen.params()));
        EXPECT_EQ(host.sentFiles[0].replyWindow, newScreen.advancedPage());
        EXPECT_EQ(screen->width, 128) << "a new screen is not in the document";
    }
    CScreenParamWizard edited(host, 0, 0);
    edited.params().width = 64;
    edited.basicPage()->sendButton()->click();
    EXPECT_EQ(host.sentFiles.back().replyWindow, edited.basicPage());
    EXPECT_EQ(screen->width, 64);
}

TEST_F(ParamWizard, AReplyIsShownAndEndsThePagesOperation)
{
    CScreenParamWizard wizard(host, -1, 0);
    CAdvancedPage& advanced = *wizard.advancedPage();
    sendMessage(&advanced, WM_DEVICE_REPLY2, 0x14, 0);
    EXPECT_EQ(advanced.statusLine()->text(), u"reply 20 0"_s);
    EXPECT_EQ(advanced.statusLine()->textColour(), QColor(30, 153, 67));
    EXPECT_EQ(host.operationsEnded, 1);
    // The main frame ends an operation that timed out itself.
    sendMessage(&advanced, WM_DEVICE_REPLY, ReplyTimeoutCode, 0);
    EXPECT_EQ(host.operationsEnded, 1);
    sendMessage(wizard.basicPage(), WM_DEVICE_REPLY, 0x14, 1);
    EXPECT_EQ(wizard.basicPage()->statusLine()->text(), u"reply 20 1"_s);
    EXPECT_EQ(host.operationsEnded, 2);
}

TEST_F(ParamWizard, FinishMakesANewScreenWithItsModelsMedium)
{
    host.portOfModel = 4;
    CScreenParamWizard wizard(host, -1, 1);
    wizard.params().cardType = 20; // USB disk only
    wizard.params().communicationType = kMediumSerial;
    ASSERT_TRUE(wizard.Finish());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_EQ(host.addedScreens.size(), 1u);
    EXPECT_EQ(host.addedScreens[0].communicationType, kMediumUsbDisk);
    EXPECT_EQ(host.addedScreens[0].serialDeviceId, 4);
    EXPECT_EQ(host.addedScreens[0].screenType, 1);
    ASSERT_EQ(host.kept.size(), 1u);
    EXPECT_EQ(host.kept[0].communicationType, kMediumSerial) << "kept as the user left it";
}

TEST_F(ParamWizard, ANewCrossScreenDoesNotStartFromANormalLastConfiguration)
{
    ScreenInfo last;
    last.width = 320;
    last.dataPolarity = 1;
    host.lastConfig = last;
    EXPECT_EQ(CScreenParamWizard(host, -1, 0).params().width, 320);
    CScreenParamWizard cross(host, -1, 1);
    // The cross page sizes a cross screen itself; a field it leaves alone shows the start.
    EXPECT_EQ(cross.params().dataPolarity, 0);
    EXPECT_EQ(cross.params().screenType, 1);
}

TEST_F(ParamWizard, FinishOnAScreenCarriesItsSizeIntoItsAreas)
{
    CScreen* screen = addScreenWithArea();
    screen->communicationType =
        kMediumUsbDisk; // the model has no USB disk: an existing screen keeps it
    CScreenParamWizard wizard(host, 0, -1);
    wizard.params().width = 256;
    wizard.params().height = 64;
    wizard.params().color = 2;
    wizard.params().backgroundImageAllowed = 1;
    ASSERT_TRUE(wizard.Finish());
    EXPECT_EQ(screen->width, 256);
    EXPECT_EQ(screen->communicationType, kMediumUsbDisk);
    const RegionDisplayInfo& display = screen->GetProgram(0)->areas().front()->display();
    EXPECT_EQ(display.nScreenWidth, 256);
    EXPECT_EQ(display.nScreenHeight, 64);
    EXPECT_EQ(display.nColorType, 2);
    EXPECT_EQ(display.m_bUseBG, 1);
    EXPECT_EQ(host.changedScreens, std::vector<int>{0});
}

TEST_F(ParamWizard, FinishWithoutTheScreenLeavesTheWizardOpen)
{
    addScreenWithArea();
    CScreenParamWizard wizard(host, 0, -1);
    host.doc.ClearScreens();
    EXPECT_FALSE(wizard.Finish());
    host.withDocument = false;
    CScreenParamWizard orphan(host, -1, 0);
    EXPECT_FALSE(orphan.Finish());
    EXPECT_NE(orphan.result(), QDialog::Accepted);
    EXPECT_TRUE(host.addedScreens.empty());
}

TEST_F(ParamWizard, EnterAndEscapeDoNotEndTheWizard)
{
    CScreenParamWizard wizard(host, -1, 0);
    wizard.show();
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&wizard, &press);
        EXPECT_TRUE(wizard.isVisible()) << key;
    }
}

} // namespace
