#pragma once

// The record that carries one request to the communication library (CCommLibrary::SendPacket), and
// the messages in which the library answers.

#include "protocol/command_frame.h"

#include "platform/threads/window_message.h"

#include <QByteArray>

// One request, filled field by field by its sender; it owns its strings and lives for one call.
struct PacketType
{
    QByteArray data;                    // one command frame (command_frame.h)
    int kind = 0;                       // the frame's dialect, 0..3 (3 for the periodic search)
    WindowHandle replyWindow = nullptr; // receives the replies: the requesting dialog, else the
                                        // main frame
    int device = 0;                     // the target controller's device identifier; 0 for none
    QByteArray address;                 // the controller's IP address text; dialect 1 only
    int tag = 0;                        // the multi-screen sender's list row; 0 for other requests
    QByteArray spare;                   // always empty
    bool multiScreen = false;           // set by the multi-screen sender only: the answer comes as
                                        // WM_MULTI_SEND_REPLY with the tag (which may be 0)
};

// The library's answer to a request of dialect 0 or 2: wParam the answered command code, lParam
// the controller's result code.
constexpr MessageId WM_DEVICE_REPLY = WM_USER + 203;
// Data read back (commands 0x04, 0x05/0xA0, 0x07/0xA2).
constexpr MessageId WM_DEVICE_DATA = WM_USER + 205;
// The answer to a request of dialect 1 or 3, with the same parameters as WM_DEVICE_REPLY.
constexpr MessageId WM_DEVICE_REPLY2 = WM_USER + 206;
// Whether the result code of a WM_DEVICE_REPLY or WM_DEVICE_REPLY2 says that the controller
// accepted the frame: the first family answers 1 (171 when a transfer finished), the second 0.
constexpr bool replyAccepted(MessageId family, LPARAM result)
{
    if (family == WM_DEVICE_REPLY)
        return result == 1 || result == 171;
    return family == WM_DEVICE_REPLY2 && result == 0;
}
// The answer to a multi-screen sender's request: wParam the answered command code, lParam the
// tag shifted left by 8 bits with the result code in the low byte.
constexpr MessageId WM_MULTI_SEND_REPLY = WM_USER + 207;
// The answered command code that the main frame posts itself when no answer came in time (lParam
// 0).
constexpr WPARAM ReplyTimeoutCode = 10000;

// WM_DEVICE_REPLY for dialects 0 and 2, WM_DEVICE_REPLY2 for dialects 1 and 3; 0 for any other.
constexpr MessageId replyMessageForDialect(int dialect)
{
    if (isSequencedDialect(dialect))
        return WM_DEVICE_REPLY;
    if (isZeroTailDialect(dialect))
        return WM_DEVICE_REPLY2;
    return 0;
}

// Device events of the library's searches to the window given to CCommLibrary::BeginPortThread:
// wParam 1 with a found controller's record, wParam 3 when the serial search has ended.
constexpr MessageId WM_DEVICE_EVENT = WM_USER + 202;
// The search dialog's read-back answers: a network controller (with its address text) and a
// serial or Wi-Fi controller (with the answer bytes and its port number, -1 for Wi-Fi).
constexpr MessageId WM_FOUND_NETWORK_CONTROLLER = 0x60B;
constexpr MessageId WM_FOUND_PORT_CONTROLLER = 0x60C;
