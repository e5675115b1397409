#include "tools/controller-sim/controller/sim_controller.h"

#include "comm/frames/frame_reader.h"
#include "protocol/command_frame.h"
#include "protocol/command_packets.h"

#include <QDir>

namespace {

constexpr int SearchCode = 0x11;
constexpr int ReadBackCode = 0x04;
constexpr int AddressCode = 0x0E;
constexpr int AnySize = -1;
constexpr int ParameterBlockBytes = 225;
constexpr int ScreenParameterBytes = 50;
constexpr int AddressPayloadBytes = 28;
constexpr std::uint16_t ChangeMacToo = 15;
// A read-back carries the 24-byte split-screen block of the last image at byte 201, flagged at
// byte 200.
constexpr int SplitBlockBytes = 24;
constexpr int CrossFlagAt = 200;
constexpr int CrossLayoutAt = 201;

// The payload size each command needs, by family; AnySize for the caller's bytes.
const std::map<int, int> FirstFamilySizes = {
    {0x01, 4},       {0x02, 17}, {0x03, 7},       {0x04, 0},       {0xA0, 0},       {0xA2, 0},
    {0xA3, 0},       {0xA4, 4},  {0x05, AnySize}, {0x06, AnySize}, {0x07, AnySize}, {0x09, 0},
    {0x10, AnySize}, {0x11, 0},  {0x12, 0},       {0xEB, 1},       {0x30, 5}};
const std::map<int, int> SecondFamilySizes = {
    {0x01, 4},       {0x02, 17}, {0x03, 7},       {0x04, 0}, {0x05, 0},       {0x07, 0},
    {0x0E, 28},      {0x11, 0},  {0x12, 0},       {0x13, 0}, {0x14, AnySize}, {0x15, AnySize},
    {0x16, AnySize}, {0x17, 0},  {0x18, AnySize}, {0x19, 0}, {0x1A, 0},       {0x30, 5}};

int screenParametersCode(int dialect)
{
    return isSequencedDialect(dialect) ? 0x05 : 0x14;
}

int controlCommandCode(int dialect)
{
    return isSequencedDialect(dialect) ? 0xA4 : 0x13;
}

// Where the read-back answer carries each value of a screen parameter block: the places the
// screen image's header gives them.
struct BlockPlace
{
    int block;
    int answer;
    int bytes;
};
constexpr BlockPlace ScreenParameterPlaces[] = {
    {0, 2, 1},   // card type
    {1, 3, 1},   // ghosting
    {2, 4, 1},   // 138 decoder
    {3, 5, 1},   // frequency
    {4, 6, 1},   // optimisation
    {5, 7, 1},   // button setting
    {6, 8, 1},   // clock delay
    {7, 9, 1},   // strobe delay
    {8, 10, 1},  // brightness adjustment off
    {9, 13, 1},  // second button setting
    {10, 18, 2}, // width
    {12, 20, 2}, // height
    {14, 22, 1}, // colour
    {15, 23, 1}, // data polarity
    {16, 24, 1}, // OE polarity
    {17, 25, 1}, // scan mode
    {18, 26, 1}, // data mirror
    {19, 14, 2}, // unit board
};

QString faultName(FrameFault fault)
{
    switch (fault) {
    case FrameFault::None:
        return QStringLiteral("none");
    case FrameFault::NoDialect:
        return QStringLiteral("dialect");
    case FrameFault::Short:
        return QStringLiteral("short");
    case FrameFault::Magic:
        return QStringLiteral("magic");
    case FrameFault::Length:
        return QStringLiteral("length");
    case FrameFault::Checksum:
        return QStringLiteral("checksum");
    case FrameFault::EndByte:
        return QStringLiteral("end-byte");
    case FrameFault::Tail:
        return QStringLiteral("tail");
    case FrameFault::Sequence:
        return QStringLiteral("sequence");
    }
    return {};
}

QString hex(int code)
{
    return QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

} // namespace

SimController::SimController(const ControllerSetup& setup, const QString& outputFolder,
                             std::uint32_t seed, EventLog log, bool verbose)
    : m_setup(setup)
    , m_output(outputFolder)
    , m_faults(setup.faults, seed + std::uint32_t(setup.id))
    , m_log(std::move(log))
    , m_verbose(verbose)
    , m_transfers(setup.description.cardType, !outputFolder.isEmpty())
{}

bool SimController::speaks(int dialect) const
{
    switch (m_setup.medium) {
    case SimMedium::Serial:
        return dialect == DialectSerial;
    case SimMedium::Wifi:
        return dialect == DialectWifi;
    case SimMedium::Network:
        return isZeroTailDialect(dialect);
    }
    return false;
}

QByteArray SimController::searchAnswer() const
{
    return encodeDescription(m_setup.description);
}

SimController::Answer SimController::reply(int dialect, const FrameFields& request, int result,
                                           const QByteArray& payload) const
{
    return Answer{LinkType::Reply,
                  makeReplyFrame(dialect, request, std::uint16_t(result), payload)};
}

SimController::Answer SimController::faultyFrame(int dialect, const QByteArray& frame,
                                                 FrameFault fault)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    // Answer with what can be read of the frame where its fields lie (the library tells its
    // replies by the code, block number and transfer identifier they repeat), and a sequence
    // number the reply frame can carry.
    const std::optional<FrameFields> readable = peekFrameFields(dialect, frame);
    FrameFields fields = readable.value_or(FrameFields{});
    if (!readable)
        fields.code = std::uint8_t(std::max(0, peekFrameCode(dialect, frame)));
    if (fields.sequence < 1 || fields.sequence > 32768)
        fields.sequence = 1;
    const int result = fault == FrameFault::Checksum ? codes.checksum : codes.length;
    m_log(QStringLiteral("refused %1 %2 code=%3 result=%4")
              .arg(m_setup.id)
              .arg(faultName(fault), hex(fields.code))
              .arg(result));
    return reply(dialect, fields, result);
}

std::optional<SimController::Answer> SimController::request(int dialect, const QByteArray& frame)
{
    if (!speaks(dialect))
        return std::nullopt;
    readFrameInto(dialect, frame, m_reading);
    if (m_reading.fault != FrameFault::None)
        return faultyFrame(dialect, frame, m_reading.fault);
    const FrameFields& fields = m_reading.fields;
    const int ordinal = ++m_requestsByCode[fields.code];
    if (const std::optional<int> forced = m_faults.errorResult(fields.code, ordinal)) {
        m_log(QStringLiteral("forced %1 code=%2 result=%3")
                  .arg(m_setup.id)
                  .arg(hex(fields.code))
                  .arg(*forced));
        return reply(dialect, fields, *forced);
    }
    std::optional<Answer> answer = command(dialect, fields);
    if (m_verbose && answer)
        m_log(QStringLiteral("request %1 code=%2 w1=%3 w2=%4 bytes=%5 payload=%6")
                  .arg(m_setup.id)
                  .arg(hex(fields.code))
                  .arg(fields.w1)
                  .arg(fields.w2)
                  .arg(fields.payload.size())
                  .arg(QString::fromLatin1(fields.payload.toHex())));
    return answer;
}

std::optional<SimController::Answer> SimController::command(int dialect, const FrameFields& frame)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    const int code = frame.code;
    if (TransferAssembler::isTransferCode(dialect, code)) {
        TransferAssembler::Step step = m_transfers.handle(dialect, frame);
        // The card shows the layout of the screen it was last sent.
        if (step.splitBlock)
            m_crossLayout = *step.splitBlock;
        if (step.image)
            save("image", std::move(*step.image));
        if (step.firmware)
            save("firmware", std::move(*step.firmware));
        return reply(dialect, frame, step.result);
    }
    const std::map<int, int>& sizes =
        isSequencedDialect(dialect) ? FirstFamilySizes : SecondFamilySizes;
    const auto size = sizes.find(code);
    if (size == sizes.end())
        return reply(dialect, frame, codes.unsupported);
    if (size->second != AnySize && size->second != frame.payload.size())
        return reply(dialect, frame, codes.length);
    if (isZeroTailDialect(dialect) && code == SearchCode)
        return Answer{LinkType::SearchAnswer, searchAnswer()};
    if (isZeroTailDialect(dialect) && code == AddressCode)
        return addressChange(dialect, frame);
    if (SmartState::isSmartCode(dialect, code))
        return smart(dialect, frame);
    if (code == screenParametersCode(dialect))
        return screenParameters(dialect, frame);
    if (code == controlCommandCode(dialect))
        reportControlCode(dialect, frame);
    if (code == ReadBackCode)
        return reply(dialect, frame, codes.accepted, parameterBlock());
    if (code == (isSequencedDialect(dialect) ? 0xA0 : 0x05))
        return reply(dialect, frame, codes.accepted, m_setup.firmwareVersion);
    if (code == (isSequencedDialect(dialect) ? 0xA2 : 0x07)) {
        QByteArray made;
        for (int shift = 24; shift >= 0; shift -= 8)
            made.append(char(m_setup.madeAt >> shift));
        return reply(dialect, frame, codes.accepted, made);
    }
    return reply(dialect, frame, codes.accepted);
}

std::optional<SimController::Answer> SimController::addressChange(int dialect,
                                                                  const FrameFields& frame)
{
    const QByteArray& bytes = frame.payload;
    ControllerDescription& description = m_setup.description;
    // The change names the card by its present hardware address; other cards keep silent.
    for (int i = 0; i < 6; ++i) {
        if (std::uint8_t(bytes[20 + i]) != description.mac[std::size_t(i)])
            return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        description.ip[std::size_t(i)] = std::uint8_t(bytes[i]);
        description.mask[std::size_t(i)] = std::uint8_t(bytes[4 + i]);
        description.gateway[std::size_t(i)] = std::uint8_t(bytes[8 + i]);
    }
    if (frame.w1 == ChangeMacToo) {
        // The card stores its new hardware address as v4 v3 v2 v1 0 0 v6 v5.
        const int order[6] = {15, 14, 13, 12, 19, 18};
        for (int i = 0; i < 6; ++i)
            description.mac[std::size_t(i)] = std::uint8_t(bytes[order[i]]);
    }
    m_log(QStringLiteral("address %1 ip=%2 mask=%3 gateway=%4 mac=%5")
              .arg(m_setup.id)
              .arg(QString::fromStdString(ipText(description.ip)),
                   QString::fromStdString(ipText(description.mask)),
                   QString::fromStdString(ipText(description.gateway)),
                   QString::fromStdString(macText(description.mac))));
    return reply(dialect, frame, resultCodesFor(dialect).accepted);
}

SimController::Answer SimController::smart(int dialect, const FrameFields& frame)
{
    SmartState::Step step = m_smart.handle(dialect, frame);
    if (step.newName)
        m_setup.description.cardName = *step.newName;
    if (!step.event.isEmpty())
        m_log(QStringLiteral("smart %1 %2").arg(m_setup.id).arg(step.event));
    if (step.block)
        save("smart", std::move(*step.block));
    return reply(dialect, frame, step.result, step.payload);
}

SimController::Answer SimController::screenParameters(int dialect, const FrameFields& frame)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    if (frame.payload.size() != ScreenParameterBytes)
        return reply(dialect, frame, codes.length);
    m_screenParameters = frame.payload;
    save("params", frame.payload);
    return reply(dialect, frame, codes.accepted);
}

void SimController::reportControlCode(int dialect, const FrameFields& frame)
{
    const int code = isSequencedDialect(dialect) ? std::uint8_t(frame.payload.at(0)) : frame.w1;
    if (code == ControlScanSearchBegin)
        m_log(QStringLiteral("scan %1 begin").arg(m_setup.id));
    else if (code == ControlScanSearchEnd)
        m_log(QStringLiteral("scan %1 end").arg(m_setup.id));
    else if (code >= ControlScanModeBase && code <= 0xFF)
        m_log(QStringLiteral("scan %1 mode %2").arg(m_setup.id).arg(code - ControlScanModeBase));
}

QByteArray SimController::parameterBlock() const
{
    // The "HS" block the program parses. Until a screen parameter block came: its type, size and
    // colour, everything else 0. After an image of a cross-shaped screen: its layout too.
    QByteArray block(ParameterBlockBytes, char(0));
    block[0] = 'H';
    block[1] = 'S';
    if (!m_screenParameters.isEmpty()) {
        for (const BlockPlace& place : ScreenParameterPlaces)
            block.replace(place.answer, place.bytes,
                          m_screenParameters.mid(place.block, place.bytes));
    } else {
        const ControllerDescription& description = m_setup.description;
        block[2] = char(description.cardType);
        block[18] = char(description.width >> 8);
        block[19] = char(description.width);
        block[20] = char(description.height >> 8);
        block[21] = char(description.height);
        block[22] = char(description.colorType);
    }
    if (!m_crossLayout.isEmpty()) {
        block[CrossFlagAt] = 1;
        block.replace(CrossLayoutAt, SplitBlockBytes, m_crossLayout);
    }
    return block;
}

void SimController::save(const char* kind, QByteArray bytes)
{
    if (m_output.isEmpty())
        return;
    const int number = ++m_saved[kind];
    const QString path = QDir(m_output).filePath(
        QStringLiteral("c%1-%2-%3.bin").arg(m_setup.id).arg(QLatin1String(kind)).arg(number));
    const qsizetype size = bytes.size();
    m_saver.save(path, std::move(bytes),
                 [log = m_log, id = m_setup.id, kind = QLatin1String(kind), path,
                  size](const FileWriteResult& written) {
                     if (written)
                         log(QStringLiteral("saved %1 %2 %3 %4").arg(id).arg(kind, path).arg(size));
                     else
                         log(QStringLiteral("unsaved %1 %2 %3").arg(id).arg(kind, written.error));
                 });
}
