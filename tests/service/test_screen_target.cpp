// Which serial controller a screen is bound to, which network controllers an Ethernet screen's
// requests reach, and which controllers take a screen's image: never one known to be of another
// model, size or colour than the screen's.

#include "comm/device_records.h"
#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "service/controller_fit.h"
#include "service/screen_target.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTarnis124 = 24;
constexpr int kTarnis132 = 32;
constexpr int kTarnis137 = 37;

// A controller as a search describes it: a 128 x 32 one-colour screen unless told otherwise.
template<typename Device>
Device described(int cardType, int width = 128, int height = 32, int colour = 0)
{
    Device device;
    device.cardType = cardType;
    device.width = width;
    device.height = height;
    device.colorType = colour;
    return device;
}

CSerialDevice serialController(int port, int cardType, int width = 128)
{
    CSerialDevice device = described<CSerialDevice>(cardType, width);
    device.comPort = port;
    return device;
}

CNetworkDevice networkController(const char* ip, int cardType, int colour = 0)
{
    CNetworkDevice card = described<CNetworkDevice>(cardType, 128, 32, colour);
    card.ipAddress = ip;
    card.port = 6200;
    return card;
}

// A 128 x 32 one-colour screen of that model.
ScreenInfo screenOf(int cardType, int medium = kMediumEthernet)
{
    ScreenInfo screen;
    screen.cardType = cardType;
    screen.communicationType = medium;
    return screen;
}

TEST(ControllerFit, WhatASearchToldMustMatchTheScreenAndWhatItDidNotTellCountsForNothing)
{
    struct Case
    {
        const char* what;
        CBaseDevice controller;
        bool fits;
    };
    const Case cases[] = {
        {"same model, size and colour", described<CBaseDevice>(kTarnis124), true},
        {"another model", described<CBaseDevice>(kTarnis132), false},
        {"another width", described<CBaseDevice>(kTarnis124, 256), false},
        {"another height", described<CBaseDevice>(kTarnis124, 128, 64), false},
        {"another colour", described<CBaseDevice>(kTarnis124, 128, 32, 2), false},
        {"a model the table lacks", described<CBaseDevice>(99), true},
        {"no size told", described<CBaseDevice>(kTarnis124, 0, 0), true},
        {"no colour told", described<CBaseDevice>(kTarnis124, 128, 32, -1), true},
    };
    const ScreenInfo screen = screenOf(kTarnis124);
    for (const Case& c : cases)
        EXPECT_EQ(ControllerFitsScreen(screen, c.controller), c.fits) << c.what;

    // A controller of the model of type 20 may report type 22: one model, one name.
    EXPECT_TRUE(ControllerFitsScreen(screenOf(20), described<CBaseDevice>(22)));
}

TEST(SerialControllerBinding, AScreenIsBoundToAControllerThatFitsItElseOneOfItsModelNeverAnother)
{
    const std::vector<CSerialDevice> ports = {serialController(3, 20), serialController(5, 24, 256),
                                              serialController(7, 24)};
    struct Case
    {
        const char* what;
        int cardType;
        int boundBefore;
        std::vector<CSerialDevice> ports;
        int bound;
    };
    const Case cases[] = {
        {"the one that fits, after one of its model that drives another size", 24, -1, ports, 7},
        {"one of its model when none fits", 24, -1, {ports[1]}, 5},
        {"none of its model", 30, -1, ports, -1},
        {"none found", 24, -1, {}, -1},
        {"already bound", 24, 9, ports, 9},
        {"bound to a controller of its old model", 24, 3, ports, 7},
        {"bound to one of its model that drives another size", 24, 5, ports, 5},
    };
    for (const Case& c : cases) {
        ScreenInfo screen = screenOf(c.cardType, kMediumSerial);
        screen.serialDeviceId = c.boundBefore;
        EXPECT_EQ(BindSerialControllerOfModel(screen, c.ports), c.bound) << c.what;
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

TEST(ImageTargets, TheImageGoesToEachControllerThatFitsTheScreenAndNeverToAnother)
{
    testsupport::loadEnglishTexts();
    const std::vector<CNetworkDevice> cards = {networkController("192.168.1.60", kTarnis132),
                                               networkController("192.168.1.61", kTarnis137, 2),
                                               networkController("192.168.1.62", kTarnis132)};
    const std::vector<CSerialDevice> ports = {serialController(3, kTarnis132, 256)};
    CSerialDevice wifi = described<CSerialDevice>(kTarnis132, 128, 32, 1);
    wifi.wifi = 1;
    const std::vector<CSerialDevice> wifiFound = {wifi};
    struct Case
    {
        const char* what;
        int medium;
        QByteArray address;
        FoundControllers found;
        std::vector<QByteArray> addresses; // one transfer each; none: refused
        int device = 0;
    };
    const Case cases[] = {
        {"Ethernet, no controller named: each found one that fits",
         kMediumEthernet,
         "192.168.2.200",
         {{}, cards, {}},
         {"192.168.1.60", "192.168.1.62"}},
        {"Ethernet, none found: every controller of the network", kMediumEthernet, "", {}, {""}},
        {"Ethernet, names the one that fits",
         kMediumEthernet,
         "192.168.1.62",
         {{}, cards, {}},
         {"192.168.1.62"}},
        {"Ethernet, names one of another model",
         kMediumEthernet,
         "192.168.1.61",
         {{}, cards, {}},
         {}},
        {"relay at a found controller of another model",
         kMediumRelay,
         "192.168.1.61",
         {{}, cards, {}},
         {}},
        {"relay at a found controller that fits, named with its port",
         kMediumRelay,
         "192.168.1.60:6200",
         {{}, cards, {}},
         {"192.168.1.60:6200"}},
        {"relay at an address no search found",
         kMediumRelay,
         "10.0.0.9",
         {{}, cards, {}},
         {"10.0.0.9"}},
        {"serial, only a controller of another size", kMediumSerial, "", {ports, {}, {}}, {}},
        {"Wi-Fi, the latest found is of another colour", kMediumWifi, "", {{}, {}, wifiFound}, {}},
        {"Wi-Fi, none found", kMediumWifi, "", {}, {""}},
    };
    for (const Case& c : cases) {
        ScreenInfo screen = screenOf(kTarnis132, c.medium);
        screen.controllerAddress = c.address;
        const ImageTargets targets = FindImageTargets(screen, c.found);
        std::vector<QByteArray> reached;
        for (const ImageTransferTarget& transfer : targets.transfers)
            reached.push_back(transfer.target.address);
        EXPECT_EQ(reached, c.addresses) << c.what;
        EXPECT_EQ(targets.reachable(), !c.addresses.empty()) << c.what;
        if (!targets.reachable()) {
            EXPECT_EQ(targets.refusalKey, u"NoControllerFitsScreen"_s) << c.what;
        }
    }
}

TEST(ImageTargets, TheUserLearnsWhichControllersWereFoundWhenNoneFits)
{
    testsupport::loadEnglishTexts();
    const std::vector<CNetworkDevice> cards = {networkController("192.168.1.61", kTarnis137, 2),
                                               networkController("192.168.1.62", kTarnis124)};
    ScreenInfo screen = screenOf(kTarnis132);
    ImageTargets targets = FindImageTargets(screen, {{}, cards, {}});
    EXPECT_EQ(targets.refusalDetail,
              u"This screen: Tarnis-132, 128 X 32, Single colour\nControllers found:\n"
              u"192.168.1.61: Tarnis-137, 128 X 32, Full colour\n"
              u"192.168.1.62: Tarnis-124, 128 X 32, Single colour"_s);

    // On the serial ports: a screen whose model no controller there has stays unbound.
    CSerialDevice named = serialController(4, kTarnis124);
    named.portName = u"/dev/ttyUSB0"_s;
    const std::vector<CSerialDevice> ports = {serialController(3, kTarnis137), named};
    screen = screenOf(kTarnis132, kMediumSerial);
    targets = FindImageTargets(screen, {ports, {}, {}});
    EXPECT_EQ(screen.serialDeviceId, -1);
    EXPECT_EQ(targets.refusalKey, u"NoControllerFitsScreen"_s);
    EXPECT_TRUE(targets.refusalDetail.endsWith(
        u"Controllers found:\nCOM3: Tarnis-137, 128 X 32, Single colour\n"
        u"/dev/ttyUSB0: Tarnis-124, 128 X 32, Single colour"_s))
        << targets.refusalDetail.toStdString();
}

} // namespace
