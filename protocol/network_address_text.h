#pragma once

// Reading the address texts that the network pages hand to the network-settings command. Only a
// text that is exactly what the controller needs is read; anything else is refused, never read
// in part.

#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// An IPv4 address written as four decimal fields 0-255 separated by three dots, with no signs,
// spaces or leading zeros ("192.168.1.10"; "0" alone is a field). The bytes in text order.
std::optional<std::array<std::uint8_t, 4>> parseDottedQuad(QStringView text);

// A hardware address written as six pairs of hexadecimal digits (either case) separated by one
// ':' or '-' each ("00-1A-2B-3C-4D-5E"), 17 characters. The six values in reading order.
std::optional<std::array<std::uint8_t, 6>> parseHardwareAddress(QStringView text);
