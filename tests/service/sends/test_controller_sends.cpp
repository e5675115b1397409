// The controller sends of the settings dialogs, the clock synchronisation and the Smart pages,
// against a recorder of what the main frame hands to the communication library.

#include "comm/device_records.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "protocol/command_packets.h"
#include "service/sends/connection_sends.h"
#include "service/sends/controller_sends.h"
#include "service/sends/smart_sends.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/main_frame.h"
#include "tests/protocol/frame_support.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Sent
{
    PacketType packet;
    std::optional<bool> firmware;
};

class ControllerSendsTest : public ::testing::Test
{
protected:
    ControllerSendsTest()
    {
        f.app().SetPacketSender([this](const PacketType& packet, std::optional<bool> firmware) {
            // The periodic search is none of these sends.
            if (packet.data != MakeCmdPacket11())
                sent.push_back({packet, firmware});
        });
    }

    void addSerialController(int port, int cardType, const char* id = "")
    {
        CSerialDevice device;
        device.comPort = port;
        device.cardType = cardType;
        device.cardId = id;
        f.app().devices().portDevices().push_back(device);
    }

    testsupport::ServiceFrame f;
    std::vector<Sent> sent;
};

TEST_F(ControllerSendsTest, ClockSynchronisationReachesEveryKnownControllerInOrder)
{
    for (const int port : {3, 5, 7})
        addSerialController(port, 24);
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    const auto kindsAndDevices = [this] {
        std::vector<std::pair<int, int>> seen;
        for (const Sent& s : sent)
            seen.emplace_back(s.packet.kind, s.packet.device);
        return seen;
    };
    using Seen = std::vector<std::pair<int, int>>;
    SyncControllerClocks(f.host(), &f.frame(), now);
    // No Wi-Fi controller is known: nothing goes out over Wi-Fi.
    EXPECT_EQ(
        kindsAndDevices(),
        (Seen{{DialectSerial, 3}, {DialectSerial, 5}, {DialectSerial, 7}, {DialectEthernet, 0}}));
    EXPECT_EQ(sent.back().packet.data, MakeCmdPacket01(DialectEthernet, now));

    // The Wi-Fi card first, then each serial card, then the network.
    CSerialDevice wifi;
    wifi.wifi = 1;
    f.app().devices().SetLastSerialDevice(wifi);
    sent.clear();
    SyncControllerClocks(f.host(), &f.frame(), now);
    EXPECT_EQ(kindsAndDevices(), (Seen{{DialectWifi, 0},
                                       {DialectSerial, 3},
                                       {DialectSerial, 5},
                                       {DialectSerial, 7},
                                       {DialectEthernet, 0}}));
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent.front().firmware, std::optional<bool>(false));
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_FALSE(sent[i].firmware.has_value()) << i;
    for (const Sent& s : sent)
        EXPECT_EQ(s.packet.replyWindow, &f.frame());
    EXPECT_FALSE(f.frame().activity().isBusy());
}

TEST_F(ControllerSendsTest, TheBaudRateGoesToTheSerialControllerOfTheScreensModel)
{
    addSerialController(3, 24);
    addSerialController(5, 34);
    struct Case
    {
        int cardType;
        int device; // -1: none of the screen's model, nothing sent
    };
    for (const Case& c : {Case{34, 5}, Case{24, 3}, Case{35, -1}}) {
        sent.clear();
        CScreen* screen = f.addScreen(kMediumSerial, c.cardType);
        const SendResult result = SendSerialSetting(f.host(), &f.frame(), 2);
        if (c.device == -1) {
            EXPECT_EQ(result.reasonKey, u"SerialPortIsClosed"_s) << c.cardType;
            EXPECT_TRUE(sent.empty()) << c.cardType;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.cardType;
        EXPECT_EQ(sent[0].packet.device, c.device) << c.cardType;
        EXPECT_EQ(sent[0].packet.data, MakeCmdPacketEB(2)) << c.cardType;
        // The screen stays bound to that controller.
        EXPECT_EQ(screen->serialDeviceId, c.device) << c.cardType;
        f.frame().activity().EndDeviceOperation();
    }
}

TEST_F(ControllerSendsTest, SelectedScreenSendsReachItsControllerOrSayWhyNot)
{
    struct Case
    {
        const char* what;
        int medium;
        QByteArray relayAddress;
        bool serialControllers;
        QString reasonKey;
        int dialect;
        int device;
    };
    const Case cases[] = {
        {"relay without an address", kMediumRelay, "", false, u"Relevance"_s, -1, 0},
        {"relay", kMediumRelay, "127.0.0.9", false, {}, DialectScreenAddress, 0},
        {"serial, none found", kMediumSerial, {}, false, u"SerialPortIsClosed"_s, -1, 0},
        {"serial, the first of its model found", kMediumSerial, {}, true, {}, DialectSerial, 7},
        {"USB disk", kMediumUsbDisk, {}, false, u"NoControllerConnection"_s, -1, 0},
        {"unset, a serial model", kMediumUnset, {}, true, {}, DialectSerial, 7},
        {"Wi-Fi", kMediumWifi, {}, false, {}, DialectWifi, 0},
    };
    BrightnessSetting brightness;
    brightness.mode = 1;
    for (const Case& c : cases) {
        f.app().devices().portDevices().clear();
        if (c.serialControllers) {
            addSerialController(3, 5);
            addSerialController(7, 24);
        }
        CScreen* screen = f.addScreen(c.medium, 24);
        screen->controllerAddress = c.relayAddress;
        sent.clear();
        const SendResult result = SendBrightnessSetting(f.host(), &f.frame(), brightness);
        EXPECT_EQ(result.reasonKey, c.reasonKey) << c.what;
        EXPECT_EQ(result.sent, c.reasonKey.isEmpty()) << c.what;
        // A refusal begins no operation: nothing waits for a time-out that must come.
        EXPECT_EQ(f.frame().activity().isBusy(), result.sent) << c.what;
        if (!result.sent) {
            EXPECT_TRUE(sent.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].packet.data, MakeCmdPacket02(c.dialect, brightness)) << c.what;
        EXPECT_EQ(sent[0].packet.kind, c.dialect) << c.what;
        EXPECT_EQ(sent[0].packet.device, c.device) << c.what;
        EXPECT_EQ(sent[0].packet.address, c.relayAddress) << c.what;
        EXPECT_EQ(sent[0].firmware, std::optional<bool>(false)) << c.what;
        EXPECT_EQ(f.frame().activity().operation().dialect(), c.dialect) << c.what;
        // A second request while the first runs is dropped without a word.
        EXPECT_FALSE(SendParameterCommand(f.host(), &f.frame(), ControlScreenOn).sent);
        EXPECT_EQ(sent.size(), 1u) << c.what;
        f.frame().activity().EndDeviceOperation();
    }
    EXPECT_TRUE(f.prompts.told.empty());

    // Values no frame can carry, and no selection at all.
    sent.clear();
    EXPECT_EQ(SendSwitchSetting(f.host(), &f.frame(), 86400, 0, true).reasonKey,
              u"RequestCannotBeBuilt"_s);
    f.frame().SetSelectedItem({});
    EXPECT_FALSE(SendTimeSetting(f.host(), &f.frame(), QDateTime::currentDateTime()).sent);
    ASSERT_EQ(f.prompts.told.size(), 1u);
    EXPECT_EQ(f.prompts.told[0].key, u"PleaseSelectAFile"_s);
    EXPECT_TRUE(sent.empty());
}

TEST(ControllerSendsToTheSimulator, SettingsOfTheSelectedScreenAreAnswered)
{
    testsupport::ServiceFrame f({u"medium=net"_s});
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumEthernet);
    struct Case
    {
        const char* what;
        std::function<SendResult()> send;
        QString answer;
    };
    BrightnessSetting brightness;
    brightness.defaultLevel = 12;
    const Case cases[] = {
        {"brightness", [&] { return SendBrightnessSetting(f.host(), nullptr, brightness); },
         u"The brightness was set."_s},
        {"timed on/off", [&] { return SendSwitchSetting(f.host(), nullptr, 3600, 7200, true); },
         u"The timed on/off was set."_s},
        {"clock", [&] { return SendTimeSetting(f.host(), nullptr, QDateTime::currentDateTime()); },
         u"The clock was set."_s},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send().sent) << c.what;
        ASSERT_TRUE(
            testsupport::processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 15000))
            << c.what;
        EXPECT_TRUE(f.frame().statusPaneText(2).endsWith(c.answer))
            << c.what << ": " << f.frame().statusPaneText(2).toStdString();
    }
}

class SmartSendsTest : public ControllerSendsTest
{
protected:
    SmartSendsTest()
    {
        CNetworkDevice card;
        card.cardId = "SMART-1";
        card.ipAddress = "127.0.0.5";
        f.app().devices().networkDevices().push_back(card);
        card.cardId = "SMART-2";
        card.ipAddress.clear();
        f.app().devices().networkDevices().push_back(card);
        addSerialController(4, 37, "SERIAL-1");
    }
};

TEST_F(SmartSendsTest, ParameterBlockIsAnnouncedThenSentInPiecesAtOnce)
{
    const QByteArray block(2500, 'p');
    const SmartChoice network{u"smart-1"_s, 1};
    ASSERT_TRUE(SendSmartParameterBlock(f.host(), nullptr, network, block).sent);
    ASSERT_EQ(sent.size(), 4u);
    const auto announce = testsupport::decodeFrame(DialectScreenAddress, sent[0].packet.data);
    ASSERT_TRUE(announce);
    EXPECT_EQ(announce->code, 0x17);
    EXPECT_EQ(announce->w1, 3);
    QByteArray joined;
    for (std::size_t i = 1; i < 4; ++i) {
        const auto piece = testsupport::decodeFrame(DialectScreenAddress, sent[i].packet.data);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->code, 0x18);
        EXPECT_EQ(piece->payload.size(), i < 3 ? 1000 : 500) << i;
        joined += piece->payload;
    }
    EXPECT_EQ(joined, block);
    for (const Sent& s : sent) {
        EXPECT_EQ(s.packet.kind, DialectScreenAddress);
        EXPECT_EQ(s.packet.address, "127.0.0.5");
        EXPECT_EQ(s.firmware, std::optional<bool>(false));
    }
    EXPECT_FALSE(f.frame().activity().isBusy());
}

TEST_F(SmartSendsTest, ParameterBlockPiecesMustFitTheAnnouncedCount)
{
    struct Case
    {
        qsizetype bytes;
        bool sent;
        int pieces;
    };
    const Case cases[] = {
        {0, false, 0},
        {65535 * 1000, true, 0xFFFF},
        {65535 * 1000 + 1, false, 0},
    };
    const SmartChoice network{u"SMART-1"_s, 1};
    for (const Case& c : cases) {
        sent.clear();
        const SendResult result =
            SendSmartParameterBlock(f.host(), nullptr, network, QByteArray(c.bytes, 'p'));
        EXPECT_EQ(result.sent, c.sent) << c.bytes;
        EXPECT_EQ(result.reasonKey, c.sent ? QString() : u"SmartBlockSizeRefused"_s) << c.bytes;
        ASSERT_EQ(sent.size(), c.sent ? std::size_t(c.pieces) + 1 : 0u) << c.bytes;
        if (!c.sent)
            continue;
        const auto announce = testsupport::decodeFrame(DialectScreenAddress, sent[0].packet.data);
        ASSERT_TRUE(announce);
        EXPECT_EQ(announce->w1, c.pieces);
    }
}

TEST_F(SmartSendsTest, ChosenControllerMustBeFoundAndReachable)
{
    struct Case
    {
        const char* what;
        SmartChoice choice;
        QString reasonKey;
    };
    const Case cases[] = {
        {"none chosen", {u"id"_s, 0}, {}},
        {"no medium", {u"SMART-1"_s, -1}, {}},
        {"not found", {u"SMART-9"_s, 1}, u"SmartControllerNotFound"_s},
        {"found without an address", {u"SMART-2"_s, 1}, u"Relevance"_s},
        {"serial, looked up on the network", {u"SERIAL-1"_s, 1}, u"SmartControllerNotFound"_s},
    };
    for (const Case& c : cases) {
        const SendResult result = SendSmartQuery(f.host(), nullptr, c.choice);
        EXPECT_FALSE(result.sent) << c.what;
        EXPECT_EQ(result.reasonKey, c.reasonKey) << c.what;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(f.prompts.told.empty());

    // Over a serial port: one setting of two entries, led by their count.
    const QByteArray entries(14, 'e');
    ASSERT_TRUE(SendSmartParameter(f.host(), nullptr, {u"serial-1"_s, 0}, entries).sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].packet.kind, DialectSerial);
    EXPECT_EQ(sent[0].packet.device, 4);
    EXPECT_EQ(sent[0].packet.data, MakeCmdPacket1506(DialectSerial, char(2) + entries));
}

TEST_F(SmartSendsTest, NewNameTravelsAsUtf16LittleEndianAndIsKept)
{
    ASSERT_TRUE(SendSmartFile(f.host(), nullptr, {u"SERIAL-1"_s, 0}, u"Hé"_s).sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].packet.data,
              MakeCmdPacket1607(DialectSerial, QByteArray::fromHex("4800e900")));
    EXPECT_EQ(f.app().devices().portDevices().front().cardName, u"Hé"_s);
}

} // namespace
