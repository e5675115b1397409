#include "tools/controller-sim/controller/smart_state.h"

#include "protocol/command_codes.h"

#include <QtEndian>

#include <utility>

namespace {

constexpr int CommandBytes = 7;
constexpr int PieceBytes = 1000;

bool is(int dialect, int code, CommandCodes smart)
{
    return code == commandCodeIn(dialect, smart);
}

// The header a card holds before it was sent settings: those of a fresh record (clock 6, full
// colour, polarities not chosen, 138 decoder, red-green-blue, 16 x 16 at scan 16, 1024 cycles),
// key 0.
QByteArray freshHeader()
{
    return QByteArray::fromHex("0600FFFF01"
                               "39000000"
                               "0010"
                               "0010"
                               "10"
                               "00000000"
                               "00040000") +
           QByteArray(26, ' ');
}

} // namespace

bool SmartState::isSmartCode(int dialect, int code)
{
    for (CommandCodes smart : {SmartSettingCodes, SmartDataCodes, SmartBlockAnnounceCodes,
                               SmartBlockPieceCodes, SmartQueryCodes, SmartExitCodes})
        if (is(dialect, code, smart))
            return true;
    return false;
}

SmartState::Step SmartState::handle(int dialect, const FrameFields& frame)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    const int code = frame.code;
    if (is(dialect, code, SmartSettingCodes))
        return command(frame, codes);
    if (is(dialect, code, SmartBlockAnnounceCodes))
        return announcement(frame, codes);
    if (is(dialect, code, SmartBlockPieceCodes))
        return piece(frame, codes);
    if (is(dialect, code, SmartDataCodes))
        return rename(frame, codes);
    if (is(dialect, code, SmartQueryCodes))
        return {codes.accepted, heldBlock(), {}, {}, {}};
    return {codes.accepted, {}, {}, {}, QStringLiteral("exit")};
}

SmartState::Step SmartState::command(const FrameFields& frame, const ResultCodes& codes) const
{
    const QByteArray& bytes = frame.payload;
    const qsizetype commands = (bytes.size() - 1) / CommandBytes;
    if (bytes.isEmpty() || (bytes.size() - 1) % CommandBytes != 0 ||
        std::uint8_t(bytes[0]) != commands)
        return {codes.length, {}, {}, {}, {}};
    return {codes.accepted,
            {},
            {},
            {},
            QStringLiteral("command %1 %2")
                .arg(commands)
                .arg(QString::fromLatin1(bytes.mid(1).toHex()))};
}

SmartState::Step SmartState::announcement(const FrameFields& frame, const ResultCodes& codes)
{
    m_assembling.clear();
    m_piecesReceived = 0;
    m_piecesAnnounced = frame.w1;
    if (m_piecesAnnounced == 0)
        return {codes.length, {}, {}, {}, {}};
    return {codes.accepted, {}, {}, {}, {}};
}

SmartState::Step SmartState::piece(const FrameFields& frame, const ResultCodes& codes)
{
    if (m_piecesAnnounced == 0)
        return {codes.blockNumber, {}, {}, {}, {}};
    if (frame.payload.isEmpty() || frame.payload.size() > PieceBytes)
        return {codes.length, {}, {}, {}, {}};
    m_assembling += frame.payload;
    if (++m_piecesReceived < m_piecesAnnounced)
        return {codes.accepted, {}, {}, {}, {}};
    m_lastBlock = std::exchange(m_assembling, {});
    m_piecesAnnounced = 0;
    return {codes.accepted, {}, m_lastBlock, {}, {}};
}

SmartState::Step SmartState::rename(const FrameFields& frame, const ResultCodes& codes) const
{
    const QByteArray& bytes = frame.payload;
    if (bytes.size() % 2 != 0)
        return {codes.length, {}, {}, {}, {}};
    QString name(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes.constData(), name.size(), name.data());
    return {codes.accepted, {}, {}, name, QStringLiteral("renamed %1").arg(name)};
}

QByteArray SmartState::heldBlock() const
{
    return m_lastBlock.isEmpty() ? freshHeader() : m_lastBlock;
}
