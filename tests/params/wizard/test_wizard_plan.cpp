#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "params/params_host.h"
#include "params/wizard/screen_param_block.h"
#include "params/wizard/wizard_plan.h"
#include "tests/params/params_test_models.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// More card types of the table: a model with a serial port only and one with a USB disk only.
constexpr int kSerialOnlyModel = 0;
constexpr int kUsbDiskOnlyModel = 20;

TEST(WizardPlan, StepsAndTabsFollowScreenTypeAndModel)
{
    using enum WizardPage;
    struct Case
    {
        int screenType;
        bool smart;
        std::array<WizardPage, kWizardSteps> steps;
        QStringList tabs;
    };
    const Case cases[] = {
        {0,
         false,
         {Module, Basic, Advanced, ReadBack, None},
         {u"ModuleSelect"_s, u"BasicSetting"_s, u"AdvancedSetting"_s, u"ReadBack2+ExportImport"_s}},
        {0,
         true,
         {Module, SmartBasic, SmartSettings, None, None},
         {u"ModuleSelect"_s, u"BasicSetting"_s, u"SmartSetting"_s}},
        {1,
         false,
         {Module, Basic, Cross, Advanced, ReadBack},
         {u"ModuleSelect"_s, u"BasicSetting"_s, u"CrossScreenSetting"_s, u"AdvancedSetting"_s,
          u"ReadBack2+ExportImport"_s}},
        {1,
         true,
         {Module, SmartBasic, Cross, SmartSettings, None},
         {u"ModuleSelect"_s, u"BasicSetting"_s, u"CrossScreenSetting"_s, u"SmartSetting"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen type " << c.screenType << " smart " << c.smart);
        for (int step = 0; step < kWizardSteps; ++step)
            EXPECT_EQ(PageOfStep(c.screenType, c.smart, step), c.steps[size_t(step)]) << step;
        EXPECT_EQ(PageOfStep(c.screenType, c.smart, kWizardSteps), None);
        EXPECT_EQ(TabTitleKeys(c.screenType, c.smart), c.tabs);
    }
    // Another screen type leaves the tabs as they are.
    EXPECT_FALSE(TabTitleKeys(2, false).has_value());
}

TEST(WizardPlan, FinishFitsTheMediumToTheModel)
{
    struct Case
    {
        int medium;
        std::uint8_t flags;
        int kept;
    };
    const Case cases[] = {
        {kMediumSerial, kMediaUsbDisk, kMediumUsbDisk},
        {kMediumSerial, 0, kMediumUnset},
        {kMediumUsbDisk, kMediaSerial, kMediumUsbDisk},
        {kMediumRelay, kMediaSerial | kMediaEthernet, kMediumRelay},
        {kMediumRelay, kMediaSerial | kMediaWifi, kMediumSerial},
        {kMediumEthernet, kMediaWifi, kMediumWifi},
        {kMediumWifi, kMediaEthernet | kMediaWifi, kMediumWifi},
        {kMediumWifi, kMediaUsbDisk | kMediaEthernet, kMediumEthernet},
        {kMediumUnset, kMediaUsbDisk | kMediaWifi, kMediumWifi},
        {7, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitMediumToModel(c.medium, c.flags), c.kept)
            << c.medium << " with flags " << int(c.flags);
}

TEST(WizardPlan, ANewScreenAlwaysTakesItsModelsFirstMedium)
{
    ScreenInfo kept;
    kept.cardType = kUsbDiskOnlyModel;
    kept.communicationType = kMediumSerial;
    FinishMediumAndDevice(kept, -1);
    EXPECT_EQ(kept.communicationType, kMediumUsbDisk);

    // The USB disk stays on an existing screen whose model lacks it, not on a new one.
    ScreenInfo existing;
    existing.cardType = kSerialOnlyModel;
    existing.communicationType = kMediumUsbDisk;
    ASSERT_EQ(GetCardTypeFlag(kSerialOnlyModel), kMediaSerial);
    FinishMediumAndDevice(existing, 3);
    EXPECT_EQ(existing.communicationType, kMediumUsbDisk);
    EXPECT_EQ(existing.serialDeviceId, 3);
    ScreenInfo fresh = existing;
    PrepareNewScreen(fresh, 5);
    EXPECT_EQ(fresh.communicationType, kMediumSerial);
    EXPECT_EQ(fresh.serialDeviceId, 3) << "a bound screen keeps its controller";
}

// A Smart model offers its serial port first; the wizard that reached its controller elsewhere
// must not leave the new screen on a port where nothing answers.
TEST(WizardPlan, ANewScreenIsSentWhereTheControllerTheWizardTalkedToWasFound)
{
    const std::vector<SmartDeviceEntry> found = {
        {u"SMART-1"_s, u"Hall"_s, 0, 4, {}},
        {u"SMART-2"_s, u"Gate"_s, 1, -1, "127.0.0.1"},
        {u"SMART-3"_s, u"Roof"_s, 1, -1, {}},
    };
    constexpr int kPortOfModel = 7;
    const QByteArray unchangedAddress = ScreenInfo().controllerAddress;
    struct Case
    {
        const char* what;
        QString deviceId;
        int deviceMedium;
        int medium;
        int port;
        QByteArray address;
    };
    const Case cases[] = {
        {"network, named in another case", u"smart-2"_s, 1, kMediumRelay, kPortOfModel,
         "127.0.0.1"},
        {"serial port", u"SMART-1"_s, 0, kMediumSerial, 4, unchangedAddress},
        {"none chosen", u"ID"_s, 1, kMediumSerial, kPortOfModel, unchangedAddress},
        {"no medium", u"SMART-2"_s, -1, kMediumSerial, kPortOfModel, unchangedAddress},
        {"no longer found", u"SMART-9"_s, 1, kMediumSerial, kPortOfModel, unchangedAddress},
        {"found without an address", u"SMART-3"_s, 1, kMediumSerial, kPortOfModel,
         unchangedAddress},
        {"found on the other medium", u"SMART-2"_s, 0, kMediumSerial, kPortOfModel,
         unchangedAddress},
    };
    for (const Case& c : cases) {
        ScreenInfo params;
        params.cardType = kSmartModel;
        PrepareNewScreen(params, kPortOfModel,
                         ChosenSmartController(found, c.deviceId, c.deviceMedium));
        EXPECT_EQ(params.communicationType, c.medium) << c.what;
        EXPECT_EQ(params.serialDeviceId, c.port) << c.what;
        EXPECT_EQ(params.controllerAddress, c.address) << c.what;
    }
}

TEST(WizardPlan, ANewScreenStartsFromTheLastConfigurationOfItsTypeAndTheLastModelOfEither)
{
    ScreenInfo last;
    last.width = 256;
    last.cardType = kSmartModel;
    last.programMemory = 1;
    for (const int lastType : {0, 1}) {
        last.screenType = lastType;
        for (const int newType : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "last " << lastType << ", new " << newType);
            const ScreenInfo started = NewScreenParameters(last, newType);
            EXPECT_EQ(started.width, lastType == newType ? 256 : ScreenInfo().width)
                << "one screen type's sizes do not start the other";
            EXPECT_EQ(started.cardType, kSmartModel);
            EXPECT_EQ(started.programMemory, 1);
            EXPECT_EQ(started.screenType, newType);
        }
    }
    const ScreenInfo first = NewScreenParameters(std::nullopt, 1);
    EXPECT_EQ(first.screenType, 1);
    EXPECT_EQ(first.cardType, ScreenInfo().cardType);
}

TEST(ScreenParamBlock, FieldsSitWhereTheControllerReadsThem)
{
    ScreenInfo params;
    params.cardType = 0x1FF; // low byte only
    params.width = 1024;
    params.height = 0x1234;
    params.unitBoardId = 800;
    params.color = 2;
    params.scanMode = 61;
    params.strobeDelay = 7;
    params.buttonSetting2 = 2;
    const QByteArray block = BuildScreenParamBlock(params);
    ASSERT_EQ(block.size(), kScreenParamBlockSize);
    const QByteArray head =
        QByteArray::fromHex("ff32 01c8 0400 0007 0002 0400 1234 0200 013d 0003 20");
    EXPECT_EQ(block.left(head.size()).toHex(), head.toHex());
    EXPECT_EQ(block.mid(head.size()), QByteArray(kScreenParamBlockSize - head.size(), '\0'));
}

TEST(ScreenParamBlock, OnlyTheNineFrequencyEntriesSendAFrequency)
{
    const std::pair<int, char> cases[] = {{0, 0}, {1, 60}, {8, char(200)}, {9, 0}, {-1, 0}};
    for (const auto& [entry, sent] : cases) {
        ScreenInfo params;
        params.frequencyIndex = entry;
        EXPECT_EQ(BuildScreenParamBlock(params).at(3), sent) << entry;
    }
}

TEST(WizardTool, PrintsThePlanAndTheBlock)
{
    const testsupport::ToolRun plan =
        testsupport::runLxtool({u"wizard-plan"_s, u"--card-type"_s, u"20"_s, u"--screen-type"_s,
                                u"1"_s, u"--medium"_s, u"0"_s});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    EXPECT_EQ(plan.lines(),
              QStringList({u"tabs ModuleSelect BasicSetting CrossScreenSetting AdvancedSetting "
                           u"ReadBack2+ExportImport"_s,
                           u"step 0 module"_s, u"step 1 basic"_s, u"step 2 cross"_s,
                           u"step 3 advanced"_s, u"step 4 read-back"_s, u"medium 1"_s}));
    const testsupport::ToolRun smartNew =
        testsupport::runLxtool({u"wizard-plan"_s, u"--card-type"_s, QString::number(kSmartModel),
                                u"--screen-type"_s, u"0"_s, u"--medium"_s, u"1"_s, u"--new"_s});
    ASSERT_EQ(smartNew.exitCode, 0);
    EXPECT_EQ(smartNew.lines().first(), u"tabs ModuleSelect BasicSetting SmartSetting"_s);
    EXPECT_EQ(smartNew.lines().last(), u"medium 0"_s);

    const testsupport::ToolRun block = testsupport::runLxtool(
        {u"screen-param-block"_s, u"width=1024"_s, u"nUnitID=800"_s, u"Frequency=9"_s});
    ASSERT_EQ(block.exitCode, 0);
    EXPECT_EQ(block.lines(), QStringList({u"1832010004000000000004000020000001050003200000000000"
                                          u"000000000000000000000000000000000000000000000000"_s}));
    EXPECT_EQ(testsupport::runLxtool({u"screen-param-block"_s, u"Width=1"_s}).exitCode, 2);
}

} // namespace
