#pragma once

// How the answer to one request reaches the program: which window gets which message. Decided
// when the request is handed over, applied when its reply frame arrives.
//   tagged request (the multi-screen sender)  WM_MULTI_SEND_REPLY: wParam code,
//                                             lParam tag << 8 | result (low byte), payload the
//                                             ReplyEcho the reply repeated
//   read-back (0x04, 0x05/0xA0, 0x07/0xA2,    WM_DEVICE_DATA: wParam byte count, lParam code,
//   the Smart query 0x19/0x11)                payload the bytes (QByteArray)
//   the same, asked by the search dialog      0x60C (serial, Wi-Fi): wParam byte count, lParam
//   (SendPacket without its flag)             the port number (-1 Wi-Fi), payload the bytes;
//                                             0x60B (network): wParam byte count, payload a
//                                             NetworkReadBack
//   anything else                             WM_DEVICE_REPLY (dialects 0, 2) or
//                                             WM_DEVICE_REPLY2 (1, 3): wParam code, lParam
//                                             result, payload the ReplyEcho the reply repeated
//                                             (its block number and transfer identifier)

#include "comm/frames/frame_reader.h"
#include "platform/threads/window_message.h"

#include <QByteArray>
#include <QPointer>

struct ReplyRoute
{
    WindowHandle window = nullptr; // the request's reply window, else the main window
    // Empties when `window` goes: a reply held back for a moment is then dropped, never handed
    // to another window made later at the same address. Set where the request is handed over.
    QPointer<QObject> windowAlive;
    int dialect = 0;
    bool tagged = false; // answered with WM_MULTI_SEND_REPLY
    int tag = 0;
    bool searchReadBack = false; // read-backs answered with 0x60B / 0x60C
    int port = 0;                // the serial port number for 0x60C
};

// Whether `code` asks a controller of `dialect` for data.
bool isReadBackCode(int dialect, int code);

// Whether every answering controller's reply counts (a search dialog's read-back sent to every
// controller of a network) rather than only the first.
bool answeredByEach(const ReplyRoute& route, int code);

// The message for `reply`, a reply frame read in the route's dialect that repeats `echo`;
// `address` as for postReply().
WindowMessage replyMessage(const ReplyRoute& route, const FrameFields& reply, const ReplyEcho& echo,
                           const QByteArray& address);

// Posts the message for `reply`, a reply frame read in the route's dialect that repeats `echo`;
// `address` is the IP address text of the network controller that answered, which only 0x60B
// carries.
void postReply(const ReplyRoute& route, const FrameFields& reply, const ReplyEcho& echo,
               const QByteArray& address);
