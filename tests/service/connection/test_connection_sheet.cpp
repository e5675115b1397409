// The communication settings sheet: which pages a controller model offers, the page it opens on,
// what OK stores through the active page, and what closing it ends.

#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "protocol/command_packets.h"
#include "service/connection/connection_sheet.h"
#include "service/connection/ip_address_edit.h"
#include "service/connection/network_page.h"
#include "service/connection/serial_port_page.h"
#include "service/connection/wifi_page.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSerialAndEthernetModel = 34; // media flags: serial, USB disk, Ethernet
constexpr int kWifiModel = 35;              // USB disk, Wi-Fi
constexpr int kModelNotInTable = 999;

TEST(CommPages, ModelsOfferTheirMediaAndTheSheetOpensOnTheScreensMedium)
{
    const CommPages all{true, true, true};
    struct Case
    {
        int medium;
        CommPages pages;
        CommPage opening;
    };
    const Case cases[] = {
        {kMediumWifi, all, CommPage::Wifi},
        {kMediumSerial, all, CommPage::Serial},
        {kMediumRelay, all, CommPage::Network},
        {kMediumEthernet, all, CommPage::Network},
        // A medium the model does not offer opens the first page there is.
        {kMediumWifi, CommPages{true, true, false}, CommPage::Network},
        {kMediumUnset, CommPages{false, true, false}, CommPage::Serial},
        {kMediumSerial, CommPages{}, CommPage::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(openingCommPage(c.pages, c.medium), c.opening) << c.medium;

    const CommPages wired = commPagesOfCardType(kSerialAndEthernetModel);
    EXPECT_TRUE(wired.network && wired.serial && !wired.wifi);
    const CommPages wireless = commPagesOfCardType(kWifiModel);
    EXPECT_TRUE(!wireless.network && !wireless.serial && wireless.wifi);
    const CommPages none = commPagesOfCardType(kModelNotInTable);
    EXPECT_FALSE(none.network || none.serial || none.wifi);
}

TEST(ConnectionSheet, ShowsTheModelsPagesOnTheMediumsPage)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumSerial, kSerialAndEthernetModel);
    {
        CConnectionSheet sheet(f.host());
        EXPECT_EQ(sheet.tabs()->count(), 2);
        EXPECT_EQ(sheet.tabs()->currentWidget(), sheet.serialPage());
        EXPECT_FALSE(sheet.wifiPage());
    }
    f.addScreen(kMediumWifi, kWifiModel);
    {
        CConnectionSheet sheet(f.host());
        EXPECT_EQ(sheet.tabs()->count(), 1);
        EXPECT_EQ(sheet.tabs()->currentWidget(), sheet.wifiPage());
    }
    f.addScreen(kMediumEthernet, kModelNotInTable);
    CConnectionSheet empty(f.host());
    EXPECT_EQ(empty.tabs()->count(), 0);
}

TEST(ConnectionSheet, OkStoresThroughTheActivePage)
{
    testsupport::ServiceFrame f;
    CScreen* screen = f.addScreen(kMediumRelay, kSerialAndEthernetModel, "10.1.2.3");
    screen->networkMask = "255.255.0.0";
    {
        // Simplify keeps the relay address and mask the screen has.
        CConnectionSheet sheet(f.host());
        CNetworkPage* page = sheet.networkPage();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->mode(), CNetworkPage::kCustomIpMode);
        page->ipEdit()->setText(u"10.9.9.9"_s);
        page->SetMode(CNetworkPage::kSimplifyMode);
        EXPECT_TRUE(page->customIpControls()->isHidden());
        EXPECT_FALSE(page->simplifyInfo()->isHidden());
        sheet.accept();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    }
    EXPECT_EQ(screen->communicationType, kMediumEthernet);
    EXPECT_EQ(screen->controllerAddress, "10.1.2.3");
    EXPECT_EQ(screen->networkMask, "255.255.0.0");
    {
        CConnectionSheet sheet(f.host());
        CNetworkPage* page = sheet.networkPage();
        page->SetMode(CNetworkPage::kCustomIpMode);
        page->ipEdit()->setText(u"10.9.9.9"_s);
        page->maskEdit()->setText(u"255.255.255.0"_s);
        sheet.accept();
    }
    EXPECT_EQ(screen->communicationType, kMediumRelay);
    EXPECT_EQ(screen->controllerAddress, "10.9.9.9");
    EXPECT_EQ(screen->networkMask, "255.255.255.0");
    EXPECT_EQ(f.frame().statusPaneText(0), u"Relay address:10.9.9.9"_s);
    {
        CConnectionSheet sheet(f.host());
        sheet.tabs()->setCurrentWidget(sheet.serialPage());
        sheet.accept();
    }
    // No serial controller was found: the screen is bound to none.
    EXPECT_EQ(screen->communicationType, kMediumSerial);
    EXPECT_EQ(screen->serialDeviceId, -1);
}

TEST(ConnectionSheet, WifiOkWithoutAScreenKeepsTheSheetOpen)
{
    testsupport::ServiceFrame f;
    CConnectionSheet sheet(f.host());
    // Without a screen every page shows.
    ASSERT_EQ(sheet.tabs()->count(), 3);
    sheet.tabs()->setCurrentWidget(sheet.wifiPage());
    sheet.setResult(-1);
    sheet.accept();
    EXPECT_EQ(sheet.result(), -1);
}

TEST(ConnectionSheet, ClosingEndsOnlyAnOperationOfItsOwnPages)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumRelay, kSerialAndEthernetModel);
    PacketType packet;
    packet.data = MakeCmdPacket04(DialectEthernet);
    packet.kind = DialectEthernet;
    {
        CConnectionSheet sheet(f.host());
        packet.replyWindow = sheet.networkPage();
        ASSERT_TRUE(f.host().sendOperation(packet, 60000));
        EXPECT_TRUE(f.frame().activity().isBusy());
    }
    EXPECT_FALSE(f.frame().activity().isBusy());
    // The main frame's own operation (a transfer) outlives the sheet.
    packet.replyWindow = f.frame().messageHandle();
    ASSERT_TRUE(f.host().sendOperation(packet, 60000));
    {
        CConnectionSheet sheet(f.host());
        EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    }
    EXPECT_TRUE(f.frame().activity().isBusy());
    f.frame().activity().EndDeviceOperation();
    EXPECT_TRUE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
}

} // namespace
