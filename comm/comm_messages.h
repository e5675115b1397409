#pragma once

// The messages the library posts besides the replies of protocol/packet_type.h.

#include "platform/threads/window_message.h"

#include <QString>

#include <vector>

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
// A transfer that more than one controller may take (a request to several search targets, or to
// a broadcast address) ended well: wParam 0, lParam 0, payload a TransferTakersNotice naming
// every controller that accepted its last frame; to the main window, just before the reply that
// tells of the end, so that its log pane can say where the transfer went.
constexpr MessageId WM_COMM_TRANSFER_TAKERS = WM_USER + 213;
struct TransferTaker
{
    QString address;   // the IP address the controller claims, else where it answered from
    int cardType = -1; // its model (key of the controller model table); -1 when no search found it
};
struct TransferTakersNotice
{
    int dialect = 0;
    int command = 0; // the last frame's command code
    int result = 0;  // and the acceptance the program hears next
    std::vector<TransferTaker> controllers;
};
// A network controller's addresses, with each card reported by a network search: wParam 20,
// payload 20 owned bytes (hardware address, 2 unused, IP, mask, gateway).
constexpr MessageId WM_CARD_ADDRESS_REPLY = WM_USER + 525;
