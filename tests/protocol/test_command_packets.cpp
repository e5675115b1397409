#include "protocol/command_packets.h"
#include "protocol/sequence_number.h"
#include "tests/protocol/frame_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using testsupport::bytes;

// 2024-03-01 12:00:00 on the controller's wall clock: 0x65E1C340 seconds.
const QDateTime noonFirstOfMarch(QDate(2024, 3, 1), QTime(12, 0, 0));
const QByteArray noonFirstOfMarchSeconds = bytes({0x65, 0xE1, 0xC3, 0x40});

NetworkSetting validNetworkSetting()
{
    NetworkSetting setting;
    setting.ipAddress = QStringLiteral("192.168.1.10");
    setting.mask = QStringLiteral("255.255.255.0");
    setting.gateway = QStringLiteral("192.168.1.1");
    setting.hardwareAddress = QStringLiteral("00-1A-2B-3C-4D-5E");
    setting.secondHardwareAddress = QStringLiteral("aa:bb:cc:dd:ee:ff");
    setting.flag = true;
    setting.value = 0x1234;
    return setting;
}

struct Expected
{
    std::uint8_t code;
    std::uint16_t w1;
    std::uint16_t w2;
    QByteArray payload;
};

struct BuilderCase
{
    const char* name;
    std::function<QByteArray(int dialect)> build;
    std::optional<Expected> zeroTail;  // dialects 1 and 3
    std::optional<Expected> sequenced; // dialects 0 and 2
};

TEST(CommandPackets, EveryBuilderInEveryDialect)
{
    BrightnessSetting brightness;
    brightness.mode = 2;
    brightness.defaultLevel = 10;
    brightness.useFlags = {1, 0, 1};
    brightness.levels = {3, 8, 15};
    brightness.times_s = {7 * 3600, 12 * 3600 + 30 * 60, 86399};
    const QByteArray brightnessPayload =
        bytes({0x02, 0x0A, 0x01, 0x00, 0x01, 0x03, 0x08, 0x0F, 0x00, 0x62, 0x70, 0x00, 0xAF, 0xC8,
               0x01, 0x51, 0x7F});
    const QByteArray switchPayload = bytes({0x00, 0x70, 0x80, 0x01, 0x3C, 0x68, 0x01});
    // The card's own hardware address goes in the order v4 v3 v2 v1 0 0 v6 v5.
    const QByteArray networkPayload =
        bytes({0xC0, 0xA8, 0x01, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x01, 0x01, 0x3C, 0x2B,
               0x1A, 0x00, 0x00, 0x00, 0x5E, 0x4D, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00, 0x00});
    const QByteArray smart = bytes({0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77});

    const auto both = [](std::uint8_t zeroTailCode, std::uint8_t sequencedCode,
                         const QByteArray& payload = {}) {
        return std::pair{std::optional<Expected>(Expected{zeroTailCode, 0, 0x2C00, payload}),
                         std::optional<Expected>(Expected{sequencedCode, 0, 0x2C00, payload})};
    };
    std::vector<BuilderCase> cases;
    const auto add = [&](const char* name, std::function<QByteArray(int)> build,
                         std::pair<std::optional<Expected>, std::optional<Expected>> expected) {
        cases.push_back({name, std::move(build), expected.first, expected.second});
    };
    add(
        "01 clock", [](int d) { return MakeCmdPacket01(d, noonFirstOfMarch); },
        both(0x01, 0x01, noonFirstOfMarchSeconds));
    add(
        "02 brightness", [&](int d) { return MakeCmdPacket02(d, brightness); },
        both(0x02, 0x02, brightnessPayload));
    add(
        "03 on/off", [](int d) { return MakeCmdPacket03(d, 8 * 3600, 22 * 3600 + 1800, true); },
        both(0x03, 0x03, switchPayload));
    add("04 read back", MakeCmdPacket04, both(0x04, 0x04));
    add("05A0 version", MakeCmdPacket05A0, both(0x05, 0xA0));
    add("07A2 date", MakeCmdPacket07A2, both(0x07, 0xA2));
    add("0E network", [](int d) { return MakeCmdPacket0E(d, validNetworkSetting()); },
        {Expected{0x0E, 15, 0x1234, networkPayload}, std::nullopt});
    add("12A3 clear", MakeCmdPacket12A3, both(0x12, 0xA3));
    add("13A4 screen off", [](int d) { return MakeCmdPacket13A4(d, ControlScreenOff); },
        {Expected{0x13, 101, 0x2C00, {}}, Expected{0xA4, 0, 0x2C00, bytes({101, 0, 0, 0})}});
    add(
        "1405 parameters", [&](int d) { return MakeCmdPacket1405(d, smart); },
        both(0x14, 0x05, smart));
    add(
        "1506 Smart setting", [&](int d) { return MakeCmdPacket1506(d, smart); },
        both(0x15, 0x06, smart));
    add(
        "1607 Smart data", [&](int d) { return MakeCmdPacket1607(d, smart); },
        both(0x16, 0x07, smart));
    add("1709 announce", [](int d) { return MakeCmdPacket1709(d, 3); },
        {Expected{0x17, 3, 0x2C00, {}}, Expected{0x09, 3, 0x2C00, {}}});
    add(
        "1810 piece", [&](int d) { return MakeCmdPacket1810(d, smart); }, both(0x18, 0x10, smart));
    add("1911 Smart query", MakeCmdPacket1911, both(0x19, 0x11));
    add("1A12 Smart exit", MakeCmdPacket1A12, both(0x1A, 0x12));
    add(
        "30 restart", [](int d) { return MakeCmdPacket30(d, noonFirstOfMarch, false); },
        both(0x30, 0x30, noonFirstOfMarchSeconds + bytes({2})));

    ScopedSequenceSource sequence([] { return std::uint16_t(99); });
    for (const BuilderCase& c : cases) {
        for (int dialect : {-1, 0, 1, 2, 3, 4}) {
            const QByteArray frame = c.build(dialect);
            const std::optional<Expected>& expected = (dialect == 1 || dialect == 3) ? c.zeroTail
                                                      : (dialect == 0 || dialect == 2)
                                                          ? c.sequenced
                                                          : std::nullopt;
            if (!expected) {
                EXPECT_TRUE(frame.isEmpty()) << c.name << " dialect " << dialect;
                continue;
            }
            const auto decoded = testsupport::decodeFrame(dialect, frame);
            ASSERT_TRUE(decoded) << c.name << " dialect " << dialect;
            EXPECT_EQ(decoded->code, expected->code) << c.name << " dialect " << dialect;
            EXPECT_EQ(decoded->w0, 0) << c.name;
            EXPECT_EQ(decoded->w1, expected->w1) << c.name << " dialect " << dialect;
            EXPECT_EQ(decoded->w2, expected->w2) << c.name << " dialect " << dialect;
            EXPECT_EQ(decoded->payload.toHex(' '), expected->payload.toHex(' '))
                << c.name << " dialect " << dialect;
        }
    }
}

TEST(CommandPackets, FixedDialectBuilders)
{
    const auto search = testsupport::decodeFrame(3, MakeCmdPacket11());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->code, 0x11);
    EXPECT_EQ(search->w1, 0);
    EXPECT_EQ(search->w2, 0x2C00);
    EXPECT_TRUE(search->payload.isEmpty());

    const auto serial = testsupport::decodeFrame(0, MakeCmdPacketEB(4));
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->code, 0xEB);
    EXPECT_EQ(serial->w2, 0x2C00);
    EXPECT_EQ(serial->payload, bytes({4}));
}

TEST(CommandPackets, FlagsChooseTheirBytes)
{
    NetworkSetting setting = validNetworkSetting();
    setting.flag = false;
    EXPECT_EQ(testsupport::decodeFrame(3, MakeCmdPacket0E(3, setting)).value().w1, 7);
    EXPECT_EQ(
        testsupport::decodeFrame(1, MakeCmdPacket30(1, noonFirstOfMarch, true)).value().payload,
        noonFirstOfMarchSeconds + bytes({1}));
    EXPECT_EQ(testsupport::decodeFrame(0, MakeCmdPacket03(0, 0, 86399, false)).value().payload,
              bytes({0, 0, 0, 0x01, 0x51, 0x7F, 0}));
}

TEST(CommandPackets, WallClockSecondsIgnoreTheTimeZone)
{
    // The same wall-clock reading gives the same seconds in every zone of the machine and
    // whatever zone the date-time itself carries.
    for (const char* zone : {"UTC0", "<+0530>-5:30", "EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45"}) {
        testsupport::ScopedTimeZone timeZone(zone);
        const QDateTime local(QDate(2024, 3, 1), QTime(12, 0, 0));
        const QDateTime withOffset(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::OffsetFromUTC, -12600);
        for (const QDateTime& time : {local, withOffset}) {
            EXPECT_EQ(MakeTimeStampField(time), QByteArray("LX") + noonFirstOfMarchSeconds) << zone;
            EXPECT_EQ(testsupport::decodeFrame(3, MakeCmdPacket01(3, time)).value().payload,
                      noonFirstOfMarchSeconds)
                << zone;
        }
    }
}

TEST(CommandPackets, ValuesTheCommandCannotCarryGiveNothing)
{
    BrightnessSetting lateBrightness;
    lateBrightness.times_s = {0, 86400, 0};
    BrightnessSetting negativeBrightness;
    negativeBrightness.times_s = {-1, 0, 0};
    const QByteArray refused[] = {
        MakeCmdPacket01(3, QDateTime()),        MakeCmdPacket30(0, QDateTime(), true),
        MakeTimeStampField(QDateTime()),        MakeCmdPacket02(3, lateBrightness),
        MakeCmdPacket02(0, negativeBrightness), MakeCmdPacket03(3, 86400, 0, true),
        MakeCmdPacket03(0, 0, -1, true),
    };
    for (const QByteArray& frame : refused)
        EXPECT_TRUE(frame.isEmpty()) << frame.toHex().constData();
}

TEST(CommandPackets, NetworkSettingsRefuseAddressTextsThatAreNotExact)
{
    struct Case
    {
        QString NetworkSetting::*field;
        const char* text;
    };
    const Case cases[] = {
        {&NetworkSetting::mask, "255.255.255.255"}, // all ones
        {&NetworkSetting::gateway, "255.255.255.255"},
        {&NetworkSetting::ipAddress, "255.255.255.255"},
        {&NetworkSetting::ipAddress, "192.168.1"},      // two dots
        {&NetworkSetting::ipAddress, "192.168.1.10.5"}, // four dots
        {&NetworkSetting::mask, "255.255.255.0."},
        {&NetworkSetting::ipAddress, "192.168.1.256"},
        {&NetworkSetting::ipAddress, "192.168.1.10 "},
        {&NetworkSetting::ipAddress, " 192.168.1.10"},
        {&NetworkSetting::ipAddress, "192.168..10"},
        {&NetworkSetting::ipAddress, "192.168.010.1"}, // octal or decimal: ambiguous
        {&NetworkSetting::ipAddress, "0x7f.0.0.1"},
        {&NetworkSetting::gateway, "+1.2.3.4"},
        {&NetworkSetting::gateway, "1.2.3.1000"},
        {&NetworkSetting::gateway, ""},
        {&NetworkSetting::hardwareAddress, "00-1A-2B-3C-4D"}, // five pairs
        {&NetworkSetting::hardwareAddress, "00-1A-2B-3C-4D-5E-6F"},
        {&NetworkSetting::hardwareAddress, "00-1A-2B-3C-4D-5G"},
        {&NetworkSetting::hardwareAddress, "00-1A-2B-3C-4D-5E "},
        {&NetworkSetting::hardwareAddress, "001A2B3C4D5E"},
        {&NetworkSetting::secondHardwareAddress, "00 1A 2B 3C 4D 5E"},
        {&NetworkSetting::secondHardwareAddress, "0-1A-2B-3C-4D-5E"},
        {&NetworkSetting::secondHardwareAddress, ""},
    };
    for (const Case& c : cases) {
        NetworkSetting setting = validNetworkSetting();
        setting.*(c.field) = QString::fromLatin1(c.text);
        EXPECT_TRUE(MakeCmdPacket0E(3, setting).isEmpty()) << '"' << c.text << '"';
    }

    // Edge values that are exact are read.
    NetworkSetting edges = validNetworkSetting();
    edges.ipAddress = QStringLiteral("0.0.0.0");
    edges.gateway = QStringLiteral("255.255.255.254");
    edges.hardwareAddress = QStringLiteral("FF:ff:00:0a:A0:99");
    const auto decoded = testsupport::decodeFrame(3, MakeCmdPacket0E(3, edges));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->payload.mid(0, 4), bytes({0, 0, 0, 0}));
    EXPECT_EQ(decoded->payload.mid(8, 4), bytes({255, 255, 255, 254}));
    EXPECT_EQ(decoded->payload.mid(12, 8), bytes({0x0A, 0x00, 0xFF, 0xFF, 0, 0, 0x99, 0xA0}));
}

} // namespace
