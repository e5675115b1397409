#include "smart_state.h"

#include "protocol/packet_type.h"

#include <QtEndian>

#include <utility>

namespace {

// Codes by dialect family: the second family (dialects 1/3), then the first (0/2).
struct SmartCode
{
    int zeroTail;
    int sequenced;
};
constexpr SmartCode CommandCode{0x15, 0x06};
constexpr SmartCode RenameCode{0x16, 0x07};
constexpr SmartCode AnnounceCode{0x17, 0x09};
constexpr SmartCode PieceCode{0x18, 0x10};
constexpr SmartCode QueryCode{0x19, 0x11};
constexpr SmartCode ExitCode{0x1A, 0x12};

constexpr int CommandBytes = 7;
constexpr int PieceBytes = 1000;

bool is(int dialect, int code, SmartCode smart)
{
    if (isZeroTailDialect(dialect))
        return code == smart.zeroTail;
    return isSequencedDialect(dialect) && code == smart.sequenced;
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
    for (SmartCode smart : {CommandCode, RenameCode, AnnounceCode, PieceCode, QueryCode, ExitCode})
        if (is(dialect, code, smart))
            return true;
    return false;
}

SmartState::Step SmartState::handle(int dialect, const FrameFields& frame)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    const int code = frame.code;
    if (is(dialect, code, CommandCode))
        return command(frame, codes);
    if (is(dialect, code, AnnounceCode))
        return announcement(frame, codes);
    if (is(dialect, code, PieceCode))
        return piece(frame, codes);
    if (is(dialect, code, RenameCode))
        return rename(frame, codes);
    if (is(dialect, code, QueryCode))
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
