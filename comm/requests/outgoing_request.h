#pragma once

// One request on its way from CCommLibrary to a link thread: an owned copy of what the caller
// handed over, what its reply must repeat, the way its answer goes back, and the frames that follow
// it in a transfer; the link numbers it.

#include "comm/frames/frame_reader.h"
#include "comm/requests/reply_route.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

class TransferChain;

struct OutgoingRequest
{
    std::uint32_t sequence = 0; // the link sequence number, drawn by the link that sends it
    QByteArray frame;           // the command frame, as the caller built it
    QByteArray address;         // "a.b.c.d" or "a.b.c.d:port"; empty: the dialect's default
    int device = 0;             // dialect 0: the serial port number
    bool firmware = false;      // a firmware frame: resent on the longer interval
    ReplyEcho echo;             // what its reply repeats of the frame
    ReplyRoute route;
    // The frames that follow this one, sent by the link as each is accepted; null for a frame
    // handed over on its own (transfer_chain.h).
    std::shared_ptr<TransferChain> chain;
};
