#include "service/pending_command.h"

PendingCommand::PendingCommand(Busy busy, Send send)
    : m_busy(std::move(busy))
    , m_send(std::move(send))
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    m_turn.callOnTimeout([this] { sendWaiting(); });
}

bool PendingCommand::sendInTurn(const PacketType& packet, unsigned timeout_ms)
{
    if (!m_busy() && !m_waiting)
        return m_send(packet, timeout_ms);
    m_waiting = Waiting{packet, packet.replyWindow, timeout_ms};
    // Nothing may be running any more, with the end already told: the turn is now.
    if (!m_busy())
        m_turn.start();
    return false;
}

void PendingCommand::operationEnded()
{
    if (m_waiting)
        m_turn.start();
}

void PendingCommand::sendWaiting()
{
    if (!m_waiting || m_busy())
        return;
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    waiting.packet.replyWindow = waiting.replyWindow.data();
    m_send(waiting.packet, waiting.timeout_ms);
}
