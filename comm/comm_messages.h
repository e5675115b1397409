#pragma once

// The messages the library posts besides the replies of protocol/packet_type.h.

#include "platform/window_message.h"

// A serial controller vanished (its port failed or it stopped answering): wParam its port
// number, lParam 0, payload the port's name (QString); to the main window.
constexpr MessageId WM_PORT_DEVICE_LOST = WM_USER + 208;
// A line the library logged that the user sees in the log pane as well (two controllers that
// answered one frame differently): wParam 0, lParam 0, payload the line (QString); to the main
// window.
constexpr MessageId WM_COMM_LOG_LINE = WM_USER + 212;
// A network controller's addresses, with each card reported by a network search: wParam 20,
// payload 20 owned bytes (hardware address, 2 unused, IP, mask, gateway).
constexpr MessageId WM_CARD_ADDRESS_REPLY = WM_USER + 525;
