#pragma once

// The payload builders of every command the system sends to a controller card. Each takes the
// dialect of the connection (command_frame.h) and the command's values and returns one frame; a
// dialect for which the command has no code, or values the command cannot carry, give an empty
// byte string. The code differs between dialects 0/2 and dialects 1/3 where both are named (for
// example MakeCmdPacket05A0: 0x05 in dialects 1/3, 0xA0 in dialects 0/2). Unless said otherwise
// W0 = 0, W1 = 0 and W2 = 0x2C00. No builder keeps state.
//
// Date-times are the controller's wall-clock time: the date and time of day of the QDateTime as
// it shows them, counted by LocalTimeToTimeT (platform/local_time.h); its zone is not consulted.
// Only the low 32 bits of that count are sent.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

constexpr std::uint16_t DefaultW2 = 0x2C00;

// Control codes of MakeCmdPacket13A4 besides the eight test patterns 0..7.
constexpr std::uint8_t ControlScreenOn = 100;
constexpr std::uint8_t ControlScreenOff = 101;
// The scan-mode search: the controller begins it, shows scan mode n on the screen for code
// ControlScanModeBase + n (kept to 8 bits), and ends it.
constexpr std::uint8_t ControlScanSearchEnd = 148;
constexpr std::uint8_t ControlScanSearchBegin = 149;
constexpr std::uint8_t ControlScanModeBase = 150;
constexpr std::uint8_t ControlScanMode(int mode)
{
    return std::uint8_t(ControlScanModeBase + mode);
}

// Brightness of a screen: a mode, a default level and three timed levels, each used or not, with
// the time of day (seconds since midnight, 0..86399) at which it starts.
struct BrightnessSetting
{
    std::uint8_t mode = 0;
    std::uint8_t defaultLevel = 0;
    std::array<std::uint8_t, 3> useFlags{};
    std::array<std::uint8_t, 3> levels{};
    std::array<int, 3> times_s{};
};

// Network settings of a card. The addresses are dotted IPv4 texts ("192.168.1.10"), the hardware
// addresses six hexadecimal pairs separated by ':' or '-' (network_address_text.h). `flag` and
// `value` belong to the network pages and are carried unchanged as W1 (15 when set, else 7)
// and W2.
struct NetworkSetting
{
    QString ipAddress;
    QString mask;
    QString gateway;
    QString hardwareAddress;
    QString secondHardwareAddress;
    bool flag = false;
    std::uint16_t value = 0;
};

// 0x01, set the controller clock: 4 bytes, the wall-clock seconds of `localTime`. Empty for an
// invalid date-time.
QByteArray MakeCmdPacket01(int dialect, const QDateTime& localTime);

// 0x02, brightness: 17 bytes: mode, default level, the three use flags, the three levels, then
// the three times of day as 3 bytes each. Empty when a time of day lies outside 0..86399.
QByteArray MakeCmdPacket02(int dialect, const BrightnessSetting& setting);

// 0x03, timed on/off: switch-on and switch-off time of day (seconds since midnight, 3 bytes
// each), then 1 when the timing is used, else 0. Empty when a time lies outside 0..86399.
QByteArray MakeCmdPacket03(int dialect, int switchOn_s, int switchOff_s, bool use);

// 0x04, read back the controller's parameters. No payload.
QByteArray MakeCmdPacket04(int dialect);

// 0x05 / 0xA0, request the firmware version. No payload.
QByteArray MakeCmdPacket05A0(int dialect);

// 0x07 / 0xA2, request the manufacturing date. No payload.
QByteArray MakeCmdPacket07A2(int dialect);

// 0x0E, network settings of a card; dialects 1 and 3 only. 28 bytes: IP address, mask and
// gateway (4 bytes each, in text order); the hardware address with its six values v1..v6 in the
// order v4 v3 v2 v1 0x00 0x00 v6 v5, as the card stores it; the second hardware address v1..v6;
// two zero bytes. Empty when an address text is not exactly a dotted quad or six hexadecimal
// pairs, or when an IPv4 text is 255.255.255.255.
QByteArray MakeCmdPacket0E(int dialect, const NetworkSetting& setting);

// 0x11, network search; always a dialect 3 frame. No payload.
QByteArray MakeCmdPacket11();

// 0x12 / 0xA3, clear the display. No payload.
QByteArray MakeCmdPacket12A3(int dialect);

// 0x13 / 0xA4, test pattern (control codes 0..7) or screen control (the Control... codes above).
// Dialects 1/3: W1 = the control code, no payload; dialects 0/2: the payload is the control code
// and three zero bytes.
QByteArray MakeCmdPacket13A4(int dialect, std::uint8_t controlCode);

// 0x14 / 0x05, screen parameters: the caller's bytes as they are.
QByteArray MakeCmdPacket1405(int dialect, const QByteArray& parameters);

// 0x15 / 0x06, one Smart setting: the caller's bytes as they are.
QByteArray MakeCmdPacket1506(int dialect, const QByteArray& setting);

// 0x16 / 0x07, Smart data: the caller's bytes as they are.
QByteArray MakeCmdPacket1607(int dialect, const QByteArray& data);

// 0x17 / 0x09, announce a Smart parameter block: W1 = `value` (the number of pieces that follow).
// No payload.
QByteArray MakeCmdPacket1709(int dialect, std::uint16_t value);

// 0x18 / 0x10, one piece of a Smart parameter block: the caller's bytes as they are.
QByteArray MakeCmdPacket1810(int dialect, const QByteArray& piece);

// 0x19 / 0x11, read the Smart settings. No payload.
QByteArray MakeCmdPacket1911(int dialect);

// 0x1A / 0x12, leave the Smart settings. No payload.
QByteArray MakeCmdPacket1A12(int dialect);

// 0xEB, serial-port setting; always a dialect 0 frame. 1 byte: the setting.
QByteArray MakeCmdPacketEB(std::uint8_t serialSetting);

// 0x30, timed restart: 4 bytes, the wall-clock seconds of `restartTime`, then 1 when `flag` is
// set, else 2. Empty for an invalid date-time.
QByteArray MakeCmdPacket30(int dialect, const QDateTime& restartTime, bool flag);

// No frame: "LX" followed by the wall-clock seconds of `localTime` as 4 bytes, the content of the
// time-stamp file of a USB disk. Empty for an invalid date-time.
QByteArray MakeTimeStampField(const QDateTime& localTime);
