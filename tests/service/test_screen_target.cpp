// Which serial controller a screen is bound to: a request takes the first one found, a screen
// being made only one of its own model. Which network controllers an Ethernet screen reaches: the
// one its address names when a search found it, else every one.

#include "comm/device_records.h"
#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "service/screen_target.h"

#include <gtest/gtest.h>

namespace {

using Bind = int (*)(ScreenInfo&, const std::vector<CSerialDevice>&);

CSerialDevice serialController(int port, int cardType)
{
    CSerialDevice device;
    device.comPort = port;
    device.cardType = cardType;
    return device;
}

TEST(SerialControllerBinding, RequestsTakeTheFirstFoundNewScreensOnlyTheirOwnModel)
{
    const std::vector<CSerialDevice> ports = {serialController(3, 20), serialController(7, 24)};
    struct Case
    {
        const char* what;
        Bind bind;
        int cardType;
        int boundBefore;
        std::vector<CSerialDevice> ports;
        int bound;
    };
    const Case cases[] = {
        {"request", BindFirstSerialController, 24, -1, ports, 3},
        {"request, none found", BindFirstSerialController, 24, -1, {}, -1},
        {"request, already bound", BindFirstSerialController, 24, 9, ports, 9},
        {"new screen", BindSerialControllerOfModel, 24, -1, ports, 7},
        {"new screen, its model not found", BindSerialControllerOfModel, 30, -1, ports, -1},
        {"new screen, already bound", BindSerialControllerOfModel, 24, 9, ports, 9},
    };
    for (const Case& c : cases) {
        ScreenInfo screen;
        screen.cardType = c.cardType;
        screen.serialDeviceId = c.boundBefore;
        EXPECT_EQ(c.bind(screen, c.ports), c.bound) << c.what;
        EXPECT_EQ(screen.serialDeviceId, c.bound) << c.what;
    }
}

TEST(NetworkTarget, AnEthernetScreenNamingAFoundControllerReachesItAlone)
{
    CNetworkDevice found;
    found.ipAddress = "192.168.1.60";
    const std::vector<CNetworkDevice> cards = {found};
    struct Case
    {
        const char* what;
        int medium;
        QByteArray address;
        std::vector<CNetworkDevice> cards;
        QByteArray reached; // empty: every controller of the network
    };
    const Case cases[] = {
        {"named and found", kMediumEthernet, "192.168.1.60", cards, "192.168.1.60"},
        {"named, not found", kMediumEthernet, "192.168.2.200", cards, ""},
        {"no search found any", kMediumEthernet, "192.168.1.60", {}, ""},
        {"no address", kMediumEthernet, "", cards, ""},
        {"through a relay", kMediumRelay, "192.168.2.200", cards, "192.168.2.200"},
    };
    for (const Case& c : cases) {
        ScreenInfo screen;
        screen.communicationType = c.medium;
        screen.controllerAddress = c.address;
        const ScreenTarget target = FindScreenTarget(screen, {}, c.cards);
        EXPECT_TRUE(target.reachable()) << c.what;
        EXPECT_EQ(target.address, c.reached) << c.what;
    }
}

} // namespace
