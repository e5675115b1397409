// A new screen made by the screen parameter wizard inside a real main frame reaches the simulated
// controller the wizard talked to.

#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "params/pages/module_page.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_settings_page.h"
#include "params/wizard/params_send.h"
#include "params/wizard/screen_param_block.h"
#include "params/wizard/screen_param_wizard.h"
#include "protocol/packet_type.h"
#include "shell/app/application.h"
#include "shell/frame/commands/windows/params_windows.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A model that takes Smart settings; it offers a serial port before the network.
constexpr int kWizardSmartModel = 37;
// The send routine's operation that carries the screen parameter block.
constexpr int kScreenParamsOperation = 13;

TEST(NewScreenFromTheWizard, ASmartScreenIsSentToTheNetworkControllerTheWizardTalkedTo)
{
    testsupport::ServiceFrame f({u"medium=net,model=Tarnis-137,id=SMART-1,name=Hall"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return f.app().devices().networkDevices().size() == 1; }, 15000));
    theSmartSettings() = CSmartSettings();
    FrameParamsHost host(f.frame());
    CScreenParamWizard wizard(host, -1, 0);
    CModulePage& module = *wizard.modulePage();
    module.fourthModels()->setCurrentText(GetCardTypeEntry(kWizardSmartModel).name);
    module.OnFourthGeneration();
    ASSERT_EQ(wizard.params().cardType, kWizardSmartModel);
    wizard.SelectStep(2);
    ASSERT_EQ(wizard.shownPage(), WizardPage::SmartSettings);
    QComboBox* controllers = wizard.smartSettingsPage()->deviceList();
    const int entry = controllers->findText(u"SMART-1"_s);
    ASSERT_GT(entry, 0);
    controllers->setCurrentIndex(entry);
    Q_EMIT controllers->activated(entry);

    const int screens = f.app().document().GetScreenCount();
    ASSERT_TRUE(wizard.Finish());
    ASSERT_EQ(f.app().document().GetScreenCount(), screens + 1);
    CScreen* made = f.app().document().GetScreen(screens);
    EXPECT_EQ(made->communicationType, kMediumRelay);
    EXPECT_EQ(made->controllerAddress, "127.0.0.1");
    ASSERT_EQ(host.selectedScreenIndex(), screens);
    EXPECT_TRUE(ControllerRefusal(host).isEmpty()) << ControllerRefusal(host).toStdString();

    testsupport::MessageRecorder replies;
    ASSERT_TRUE(host.sendFile(kScreenParamsOperation, BuildScreenParamBlock(*made), &replies));
    EXPECT_TRUE(f.simulator()->waitForLine(u"saved 1 params"_s, 10000));
    EXPECT_TRUE(f.prompts.told.empty());
    theSmartSettings() = CSmartSettings();
}

} // namespace
