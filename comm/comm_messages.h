#pragma once

// The messages the library posts besides the replies of protocol/packet_type.h.

#include "platform/window_message.h"

#include <QString>

// A serial controller vanished (its port failed or it stopped answering): wParam its port
// number, lParam 0, payload the port's name (QString); to the main window.
constexpr MessageId WM_PORT_DEVICE_LOST = WM_USER + 208;
// Two controllers answered one frame of a transfer differently, and the transfer failed: wParam 0,
// lParam 0, payload a ReplyConflictNotice; to the main window, whose log pane tells the user.
constexpr MessageId WM_COMM_REPLY_CONFLICT = WM_USER + 212;
struct ReplyConflictNotice
{
    int command = 0;         // the frame's command code
    QString firstController; // address:port of the controller that answered first
    int firstResult = 0;
    QString secondController; // and of the one that answered otherwise
    int secondResult = 0;
};
// A network controller's addresses, with each card reported by a network search: wParam 20,
// payload 20 owned bytes (hardware address, 2 unused, IP, mask, gateway).
constexpr MessageId WM_CARD_ADDRESS_REPLY = WM_USER + 525;
