// The serial-port and Wi-Fi pages against simulated controllers on a pseudo-terminal and on
// loopback, and the adapter page with a scripted command runner.

#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "service/connection/adapter_change.h"
#include "service/connection/connection_sheet.h"
#include "service/connection/ip_address_edit.h"
#include "service/connection/ip_tool_adapter_page.h"
#include "service/connection/ip_tool_sheet.h"
#include "service/connection/serial_port_page.h"
#include "service/connection/wifi_page.h"
#include "shell/app/application.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

// The simulated serial controllers are of this model, which the screens are made for.
constexpr int kSerialModel = 34;
constexpr int kWifiCardModel = 35;

TEST(SerialPage, FindsTheCardAndSetsItsBaudRate)
{
    testsupport::ServiceFrame f({u"medium=serial,model=Tarnis-134"_s});
    ASSERT_TRUE(f.simulator()->ready());
    CScreen* screen = f.addScreen(kMediumSerial, kSerialModel);
    CConnectionSheet sheet(f.host());
    CSerialPortPage& page = *sheet.serialPage();
    EXPECT_EQ(page.portList()->count(), 0);

    page.OnSearch();
    ASSERT_TRUE(processEventsUntil(
        [&] { return page.statusLine()->text().endsWith(u"Search finished."_s); }, 15000));
    ASSERT_EQ(page.portList()->count(), 1);
    EXPECT_EQ(page.rateEdit()->text(), u"115200"_s);
    EXPECT_EQ(page.rateList()->currentIndex(), 0);
    EXPECT_EQ(page.rateList()->count(), 5);

    // Without a rate nothing is sent (the controller would take 0xFF for one).
    page.alterBox()->setChecked(true);
    page.rateList()->setCurrentIndex(-1);
    page.OnSetting();
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_TRUE(page.statusLine()->text().endsWith(u"Please choose a baud rate first."_s));

    page.rateList()->setCurrentIndex(2);
    page.OnSetting();
    EXPECT_TRUE(f.frame().activity().isBusy());
    ASSERT_TRUE(processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 15000));
    EXPECT_TRUE(page.statusLine()->text().endsWith(u"The baud rate was set."_s))
        << page.statusLine()->text().toStdString();
    EXPECT_EQ(page.rateEdit()->text(), u"38400"_s);
    EXPECT_EQ(f.app().devices().portDevices().front().baudRate, 38400);
    // The screen was bound to the controller of its model found.
    EXPECT_EQ(screen->serialDeviceId, f.app().devices().portDevices().front().comPort);
}

TEST(SerialPage, ARefusedChangeKeepsTheRecordedRate)
{
    testsupport::ServiceFrame f({u"medium=serial,model=Tarnis-134,error=0xEB:3"_s});
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumSerial, kSerialModel);
    CConnectionSheet sheet(f.host());
    CSerialPortPage& page = *sheet.serialPage();
    page.OnSearch();
    ASSERT_TRUE(processEventsUntil([&] { return page.portList()->count() == 1; }, 15000));
    page.alterBox()->setChecked(true);
    page.rateList()->setCurrentIndex(4);
    page.OnSetting();
    ASSERT_TRUE(processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 15000));
    EXPECT_EQ(page.statusLine()->textColour(), QColor(255, 0, 0));
    EXPECT_EQ(page.rateEdit()->text(), u"115200"_s);
    EXPECT_EQ(f.app().devices().portDevices().front().baudRate, 115200);
}

TEST(WifiPage, DetectsACardAndFailsWithoutOne)
{
    testsupport::ServiceFrame f({u"medium=wifi"_s});
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumWifi, kWifiCardModel);
    CConnectionSheet sheet(f.host());
    CWifiPage& page = *sheet.wifiPage();
    page.OnDetect();
    EXPECT_TRUE(page.statusLine()->text().endsWith(u"Detect"_s));
    ASSERT_TRUE(processEventsUntil(
        [&] { return page.statusLine()->text().endsWith(u"A Wi-Fi controller was found."_s); }));
    // The detection ended: no time-out is left to turn the success into a failure.
    EXPECT_FALSE(page.hasTimer(CWifiPage::kDetectionTimer));
    sheet.accept();
    EXPECT_EQ(f.frame().statusPaneText(0), u"WIFI"_s);
}

TEST(WifiPage, NoCardIsAFailureAndALaterAnswerStillCounts)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumWifi, kWifiCardModel);
    auto sheet = std::make_unique<CConnectionSheet>(f.host());
    CWifiPage& page = *sheet->wifiPage();
    page.OnDetect();
    ASSERT_TRUE(processEventsUntil(
        [&] { return page.statusLine()->text().endsWith(u"No Wi-Fi controller answered."_s); }));
    EXPECT_EQ(page.statusLine()->textColour(), QColor(255, 0, 0));
    f.frame().activity().NotifyOperationWindow();
    ASSERT_TRUE(processEventsUntil(
        [&] { return page.statusLine()->text().endsWith(u"A Wi-Fi controller was found."_s); }));

    // A destroyed page forgets only itself: a page that waits since still hears the search end.
    page.OnDetect();
    CConnectionSheet other(f.host());
    other.wifiPage()->OnDetect();
    sheet.reset();
    f.frame().activity().NotifyOperationWindow();
    EXPECT_TRUE(processEventsUntil([&] {
        return other.wifiPage()->statusLine()->text().endsWith(u"A Wi-Fi controller was found."_s);
    }));
}

// The adapter page on the loopback adapter, the one the test's network has.
struct AdapterPage
{
    AdapterPage()
        : sheet(f.host(), false)
        , page(*sheet.adapterPage())
    {}
    bool runUntilDone()
    {
        page.OnSetting();
        return processEventsUntil([&] { return !page.changing(); }, 10000);
    }
    testsupport::ServiceFrame f;
    CIpToolSheet sheet;
    CIpToolAdapterPage& page;
};

CommandResult workingNetworkManager(const QStringList& arguments, const QString& failing = {})
{
    if (arguments.contains(u"RUNNING"_s))
        return testsupport::ran(0, "running\n");
    if (arguments.contains(u"permissions"_s))
        return testsupport::ran(0, "org.freedesktop.NetworkManager.settings.modify.system:yes\n");
    if (arguments.contains(u"DEVICE,TYPE,UUID"_s))
        return testsupport::ran(0, "lo:loopback:0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10\n");
    if (!failing.isEmpty() && arguments.contains(failing))
        return testsupport::ran(10, "Error: Connection activation failed.\n");
    return testsupport::ran(0);
}

TEST(AdapterPage, ShowsTheAdapterAndTellsWhetherEveryStepSucceeded)
{
    AdapterPage a;
    ASSERT_GE(a.page.adapterList()->count(), 1);
    EXPECT_EQ(a.page.adapterList()->currentText(), u"lo"_s);
    EXPECT_EQ(a.page.ipEdit()->text(), u"127.0.0.1"_s);
    EXPECT_TRUE(a.page.ipEdit()->isEnabled());

    a.page.dhcpBox()->setChecked(true);
    EXPECT_FALSE(a.page.ipEdit()->isEnabled());
    {
        testsupport::ScriptedRunner runner(
            [](const QStringList& arguments) { return workingNetworkManager(arguments); });
        ASSERT_TRUE(a.runUntilDone());
        const std::vector<QStringList> calls = runner.calls();
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[3], (QStringList{u"connection"_s, u"modify"_s, u"uuid"_s,
                                         u"0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10"_s,
                                         u"ipv4.method"_s, u"auto"_s, u"ipv4.addresses"_s,
                                         QString(), u"ipv4.gateway"_s, QString()}));
        ASSERT_EQ(a.f.prompts.told.size(), 1u);
        EXPECT_EQ(a.f.prompts.told[0].key, u"SuccessfullyModified"_s);
        EXPECT_TRUE(a.page.settingButton()->isEnabled());
    }
    {
        testsupport::ScriptedRunner runner(
            [](const QStringList& arguments) { return workingNetworkManager(arguments, u"up"_s); });
        ASSERT_TRUE(a.runUntilDone());
        ASSERT_EQ(a.f.prompts.told.size(), 2u);
        EXPECT_EQ(a.f.prompts.told[1].key, u"AdapterChangeFailed"_s);
        EXPECT_EQ(a.f.prompts.told[1].detail,
                  u"nmcli connection up uuid 0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10\nError: "
                  "Connection activation failed."_s);
    }
}

TEST(AdapterPage, WithoutNetworkManagerNothingIsChangedAndTheUserIsTold)
{
    AdapterPage a;
    testsupport::ScriptedRunner runner([](const QStringList&) { return CommandResult{}; });
    ASSERT_TRUE(a.runUntilDone());
    EXPECT_EQ(runner.calls().size(), 1u);
    ASSERT_EQ(a.f.prompts.told.size(), 1u);
    EXPECT_EQ(a.f.prompts.told[0].key, u"NetworkManagerMissing"_s);

    // A text the adapter cannot take is told before anything runs.
    a.page.macEdit()->setText(u"60-00-1A"_s);
    a.page.OnSetting();
    EXPECT_FALSE(a.page.changing());
    EXPECT_EQ(a.f.prompts.told.back().key, u"InvalidMac"_s);
    EXPECT_EQ(runner.calls().size(), 1u);
}

} // namespace
