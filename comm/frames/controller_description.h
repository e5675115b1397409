#pragma once

// What a controller tells about itself when it answers a search: the content of a search answer
// (link_frame.h). Layout (big-endian):
//    0  1  state: 0 running, 1 boot state (waiting for firmware), 2 network error
//    1  1  colour type: 0 one colour, 1 two colours, 2 full colour
//    2  2  card type (key of the controller model table)
//    4  2  width, LED dots
//    6  2  height, LED dots
//    8  6  hardware address
//   14  4  IP address
//   18  4  subnet mask
//   22  4  gateway
//   26     card id, card name (UTF-8) and status text (the firmware version; the error text in
//          state 2), each as one length byte followed by that many bytes
// Addresses are in display order (first byte = first octet).

#include "comm/device_records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QHostAddress;

enum class ControllerState : std::uint8_t { Running = 0, Boot = 1, NetworkError = 2 };

struct ControllerDescription
{
    ControllerState state = ControllerState::Running;
    std::uint8_t colorType = 0;
    std::uint16_t cardType = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::array<std::uint8_t, 6> mac{};
    std::array<std::uint8_t, 4> ip{};
    std::array<std::uint8_t, 4> mask{};
    std::array<std::uint8_t, 4> gateway{};
    QByteArray cardId;
    QString cardName;
    QByteArray status;

    bool operator==(const ControllerDescription&) const = default;
};

// The description's bytes; texts longer than 255 bytes are cut.
QByteArray encodeDescription(const ControllerDescription& description);
// nullopt unless `bytes` is exactly one well-formed description whose card type, size and colour
// type lie within the controller limits (controller_limits.h). Each text ends before its first
// character that would break a line of the program's log (a control character, a line separator,
// a bidirectional override): what a card calls itself reaches the log pane as one plain line.
std::optional<ControllerDescription> decodeDescription(const QByteArray& bytes);

// "00-1A-2B-3C-4D-5E" and "192.168.1.10".
std::string macText(const std::array<std::uint8_t, 6>& mac);
std::string ipText(const std::array<std::uint8_t, 4>& ip);
// The bytes of such texts, as the address tool gives a controller's new addresses; nullopt for
// any other text.
std::optional<std::array<std::uint8_t, 6>> macBytesOfText(const QByteArray& text);
std::optional<std::array<std::uint8_t, 4>> ipBytesOfText(const QByteArray& text);
// The four bytes of an IPv4 address, first octet first.
std::array<std::uint8_t, 4> ipBytesOf(const QHostAddress& address);

// The records the program receives with its device events.
CNetworkDevice networkDeviceFrom(const ControllerDescription& description, std::uint16_t port);
CSerialDevice portDeviceFrom(const ControllerDescription& description, int comPort, int baudRate,
                             bool wifi);

// The 20 bytes of a card address reply: hardware address, 2 unused, IP, mask, gateway.
QByteArray cardAddressBytes(const ControllerDescription& description);
