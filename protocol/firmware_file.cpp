#include "protocol/firmware_file.h"

#include "protocol/command_frame.h"

#include <QtEndian>

namespace {

constexpr int kFileTypeOffset = 18;
constexpr int kByte19Offset = 19;
constexpr int kPartBOffsetField = 20;
constexpr int kPartBLengthField = 24;
constexpr int kScrambleFactor = 16;

qint64 bigEndianWord(const QByteArray& file, int offset)
{
    return qint64(qFromBigEndian<std::uint32_t>(file.constData() + offset));
}

void scramble(QByteArray& part, std::uint8_t fileType)
{
    const char key = char(std::uint8_t(fileType * kScrambleFactor));
    for (char& byte : part)
        byte = char(byte ^ key);
}

} // namespace

std::optional<std::uint8_t> FirmwareFileType(const QByteArray& file)
{
    if (file.size() <= kFirmwareHeaderLength || !file.startsWith("LX"))
        return std::nullopt;
    return std::uint8_t(file.at(kFileTypeOffset));
}

std::optional<FirmwareParts> SplitFirmwareFile(const QByteArray& file, bool twoParts, int dialect)
{
    const std::optional<std::uint8_t> fileType = FirmwareFileType(file);
    const int headerLength = twoParts ? kTwoPartFirmwareHeaderLength : kFirmwareHeaderLength;
    if (!fileType || file.size() < headerLength)
        return std::nullopt;
    const qint64 body = file.size() - headerLength;
    // Words of 32 bits each may name anything; part B must lie inside the body.
    const qint64 offsetB = twoParts ? bigEndianWord(file, kPartBOffsetField) : 0;
    const qint64 lengthB = twoParts ? bigEndianWord(file, kPartBLengthField) : 0;
    if (lengthB > body || offsetB > body - lengthB)
        return std::nullopt;

    FirmwareParts parts;
    parts.fileType = *fileType;
    parts.byte19 = std::uint8_t(file.at(kByte19Offset));
    parts.partA = file.mid(headerLength, body - lengthB);
    parts.partB = file.mid(headerLength + offsetB, lengthB);
    if (isZeroTailDialect(dialect)) {
        scramble(parts.partA, parts.fileType);
        scramble(parts.partB, parts.fileType);
    }
    return parts;
}
