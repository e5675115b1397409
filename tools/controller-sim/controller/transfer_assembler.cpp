#include "tools/controller-sim/controller/transfer_assembler.h"

#include "comm/frames/wire_bytes.h"
#include "protocol/command_frame.h"

#include <cstdint>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

const ResultCodes FirstFamily{1, 171, 170, 2, 3, 4, 5, 6, 7};
const ResultCodes SecondFamily{0, 0, 0, 1, 3, 2, 4, 6, 7};

// Codes of the series in dialects 0/2 ...
constexpr int ImageStart0 = 0x0F, ImageHeader0 = 0x0A, ImageBlock0 = 0x0B;
constexpr int FileStart0 = 0xEE, FileLengths0 = 0xEC, FileBlock0 = 0xED;
// ... and in dialects 1/3.
constexpr int ImageStart1 = 8, ImageHeader1 = 9, ImageBlock1 = 10, ImageEnd1 = 15;
constexpr int FileStart1 = 0x0B, FileLengths1 = 0x0C, FileBlock1 = 0x0D, FileEnd1 = 0x10;

TransferAssembler::Step answer(int result)
{
    return TransferAssembler::Step{result, std::nullopt, std::nullopt, std::nullopt};
}

// Has the system map the free room of `bytes` in one call: filled a frame at a time, fresh
// memory costs a page fault every few frames, which on a virtual machine can take longer than
// the round trip of a frame. Where the system cannot, the pages come one by one as before.
void mapAtOnce(QByteArray& bytes)
{
#ifdef MADV_POPULATE_WRITE
    const auto pageBytes = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto room = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size());
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.capacity());
    const std::uintptr_t first = (room + pageBytes - 1) / pageBytes * pageBytes;
    const std::uintptr_t last = end / pageBytes * pageBytes;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(bytes);
#endif
}

QByteArray exclusiveOr(QByteArray bytes, std::uint8_t key)
{
    for (char& byte : bytes)
        byte = char(std::uint8_t(byte) ^ key);
    return bytes;
}

} // namespace

const ResultCodes& resultCodesFor(int dialect)
{
    return isSequencedDialect(dialect) ? FirstFamily : SecondFamily;
}

bool TransferAssembler::isTransferCode(int dialect, int code)
{
    if (isSequencedDialect(dialect))
        return code == ImageStart0 || code == ImageHeader0 || code == ImageBlock0 ||
               code == FileStart0 || code == FileLengths0 || code == FileBlock0;
    return code == ImageStart1 || code == ImageHeader1 || code == ImageBlock1 ||
           code == ImageEnd1 || code == FileStart1 || code == FileLengths1 || code == FileBlock1 ||
           code == FileEnd1;
}

TransferAssembler::Step TransferAssembler::handle(int dialect, const FrameFields& frame)
{
    const bool first = isSequencedDialect(dialect);
    const int code = frame.code;
    const bool image = first ? (code == ImageStart0 || code == ImageHeader0 || code == ImageBlock0)
                             : (code >= ImageStart1 && code <= ImageBlock1) || code == ImageEnd1;
    return image ? imageFrame(dialect, frame) : firmwareFrame(dialect, frame);
}

TransferAssembler::Step TransferAssembler::imageFrame(int dialect, const FrameFields& frame)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    const bool first = isSequencedDialect(dialect);
    // The first family numbers the transfer in W0 and counts in W1; the second uses W1 and W2.
    const int id = first ? frame.w0 : frame.w1;
    const int count = first ? frame.w1 : frame.w2;
    const int code = frame.code;
    if (code == (first ? ImageStart0 : ImageStart1)) {
        if (!frame.payload.isEmpty() || count == 0)
            return answer(codes.fileParameters);
        m_image = ImageState{true,  false, id,
                             count, 1,     m_keepImages ? reusedImageMemory() : QByteArray()};
        m_splitBlock.reset();
        return answer(codes.accepted);
    }
    if (!m_image.active || id != m_image.id)
        return answer(codes.wrongFile);
    if (code == (first ? ImageHeader0 : ImageHeader1)) {
        if (m_image.headerSeen || count != 0)
            return answer(codes.blockNumber);
        m_image.headerSeen = true;
        appendToImage(frame.payload);
        return answer(codes.accepted);
    }
    if (code == ImageEnd1 && !first) {
        if (m_image.nextBlock != m_image.blocks + 1 || count != m_image.blocks + 1)
            return answer(codes.blockNumber);
        return imageDone(codes.imageDone);
    }
    if (!m_image.headerSeen || count != m_image.nextBlock || count > m_image.blocks)
        return answer(codes.blockNumber);
    if (count == 1 && m_keepImages) {
        // Every block but the last is as long as the first: room for the whole image at once
        // spares copying megabytes again and again while it grows.
        m_image.bytes.reserve(m_image.bytes.size() +
                              qsizetype(m_image.blocks) * frame.payload.size());
        mapAtOnce(m_image.bytes);
    }
    appendToImage(frame.payload);
    ++m_image.nextBlock;
    if (first && count == m_image.blocks)
        return imageDone(codes.imageDone);
    return answer(codes.accepted);
}

void TransferAssembler::appendToImage(const QByteArray& piece)
{
    if (m_keepImages)
        m_image.bytes.append(piece); // into the memory of the last image, if any
    m_splitBlock.append(piece);
}

TransferAssembler::Step TransferAssembler::imageDone(int result)
{
    m_image.active = false;
    if (!m_keepImages)
        return Step{result, std::nullopt, std::nullopt, m_splitBlock.block()};
    m_lastImage = m_image.bytes;
    return Step{result, std::exchange(m_image.bytes, QByteArray()), std::nullopt,
                m_splitBlock.block()};
}

QByteArray TransferAssembler::reusedImageMemory()
{
    QByteArray memory = std::exchange(m_lastImage, QByteArray());
    // Still shared: the last image is still being saved, and stays as it is.
    if (!memory.isDetached())
        return {};
    memory.resize(0);
    return memory;
}

TransferAssembler::Step TransferAssembler::firmwareStart(int dialect, const FrameFields& frame,
                                                         const ResultCodes& codes)
{
    const bool first = isSequencedDialect(dialect);
    const int type = frame.w1; // the file's controller type, in both families
    if (type != m_cardType)
        return answer(codes.wrongFile);
    if (first ? !frame.payload.isEmpty() : frame.payload.size() != 4)
        return answer(codes.fileParameters);
    m_firmware = FirmwareState{};
    m_firmware.active = true;
    m_firmware.id = first ? frame.w0 : 0;
    m_firmware.type = type;
    m_firmware.blocksB = first ? 0 : frame.w2;
    m_firmware.nextBlock = first ? 1 : 0;
    return answer(codes.accepted);
}

TransferAssembler::Step TransferAssembler::firmwareEnd(const ResultCodes& codes, int result,
                                                       std::uint8_t key)
{
    m_firmware.active = false;
    if (m_firmware.bytes.size() < m_firmware.lengthA)
        return answer(codes.fileParameters);
    return Step{result, std::nullopt, exclusiveOr(std::move(m_firmware.bytes), key), std::nullopt};
}

TransferAssembler::Step TransferAssembler::firmwareFrame(int dialect, const FrameFields& frame)
{
    const ResultCodes& codes = resultCodesFor(dialect);
    const bool first = isSequencedDialect(dialect);
    const int code = frame.code;
    if (code == (first ? FileStart0 : FileStart1))
        return firmwareStart(dialect, frame, codes);
    if (!m_firmware.active || (first && frame.w0 != m_firmware.id) ||
        (!first && frame.w1 != m_firmware.type))
        return answer(codes.wrongFile);
    if (code == (first ? FileLengths0 : FileLengths1)) {
        if (m_firmware.lengthsSeen || frame.payload.size() != 4)
            return answer(codes.fileParameters);
        m_firmware.lengthsSeen = true;
        m_firmware.lengthA = readBigEndian32(frame.payload, 0);
        if (first) {
            m_firmware.blocksA = frame.w1;
            m_firmware.blocksB = frame.w2;
        } else {
            m_firmware.blocksA = frame.w2;
        }
        return answer(codes.accepted);
    }
    const int total = m_firmware.blocksA + m_firmware.blocksB;
    if (code == FileEnd1 && !first) {
        if (m_firmware.nextBlock != total || frame.w2 != total)
            return answer(codes.blockNumber);
        return firmwareEnd(codes, codes.firmwareDone, std::uint8_t(m_firmware.type * 16));
    }
    // A block: dialects 0/2 number them 1.. in W1 with W2 telling part B; 1/3 from 0 in W2.
    const int index = first ? frame.w1 : frame.w2;
    const bool partBExpected = first ? index > m_firmware.blocksA : false;
    if (!m_firmware.lengthsSeen || index != m_firmware.nextBlock ||
        (first && (index > total || frame.w2 != (partBExpected ? 1 : 0))) ||
        (!first && index >= total))
        return answer(codes.blockNumber);
    m_firmware.bytes.append(frame.payload);
    ++m_firmware.nextBlock;
    if (first && index == total) {
        const int id = m_firmware.id;
        return firmwareEnd(codes, codes.firmwareDone,
                           std::uint8_t((id & 0x0F) << 4 | ((id >> 10) & 0x0F)));
    }
    return answer(codes.accepted);
}
