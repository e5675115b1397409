#pragma once

// PendingCommand: the one controller command that met a running device operation. Instead of
// being dropped, it waits, and goes out once that operation has ended: after the events already
// queued are handled, so that a transfer whose next frame begins the next operation at once
// keeps its turn, and the command then waits for that operation's end too. A newer command
// replaces the one waiting; a command that comes while one waits takes its place in the queue
// of one, so nothing overtakes the order in which the caller sent.
//
// The owner tells it when its operation ends; `busy` and `send` are the owner's. When the window
// that was to receive the reply is gone by the time the command goes out, the reply goes to the
// main frame (a null reply window), which ends the operation itself: a command such as the end of
// a scan-mode search still reaches the controller after its window closed.

#include "protocol/packet_type.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class PendingCommand
{
public:
    using Busy = std::function<bool()>;
    // Begins the operation of `packet` and hands it to the library; false when it could not.
    using Send = std::function<bool(const PacketType& packet, unsigned timeout_ms)>;

    PendingCommand(Busy busy, Send send);

    // Sends `packet` at once when no operation runs and none waits (the result of `send`);
    // otherwise it becomes the one waiting command (false).
    bool sendInTurn(const PacketType& packet, unsigned timeout_ms);
    // The running operation ended: the waiting command goes out once the queued events ran,
    // unless another operation began meanwhile.
    void operationEnded();
    bool waiting() const { return m_waiting.has_value(); }

private:
    struct Waiting
    {
        PacketType packet;
        QPointer<QObject> replyWindow;
        unsigned timeout_ms = 0;
    };
    void sendWaiting();

    Busy m_busy;
    Send m_send;
    std::optional<Waiting> m_waiting;
    QTimer m_turn;
};
