#include "params/smart/smart_commands.h"

#include <QtEndian>

#include <utility>

namespace {

constexpr char kSmartCommandMark = char(0xA5);

} // namespace

QByteArray MakeSmartCommand(std::uint8_t code, std::uint32_t value)
{
    QByteArray command(kSmartCommandBytes, kSmartCommandMark);
    command[1] = char(code);
    qToLittleEndian<quint32>(value, command.data() + 2);
    return command;
}

SmartCommandBatch::SmartCommandBatch(Sender send)
    : m_send(std::move(send))
{}

void SmartCommandBatch::Append(std::uint8_t code, std::uint32_t value)
{
    m_batch += MakeSmartCommand(code, value);
    if (m_batch.size() > kSmartBatchLimit)
        Flush();
}

void SmartCommandBatch::Flush()
{
    if (m_batch.isEmpty())
        return;
    const QByteArray batch = std::exchange(m_batch, {});
    m_send(batch);
}
