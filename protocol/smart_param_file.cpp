#include "protocol/smart_param_file.h"

#include <QtEndian>

namespace {

constexpr qsizetype kLongestInvalidFile = 30;
constexpr qsizetype kNameCountOffset = 2;
constexpr qsizetype kNameOffset = 6;
constexpr char kClosingByte = char(0xAA);
constexpr qsizetype kBlankingOffset = 18;

} // namespace

std::optional<QByteArray> SmartParamPayload(const QByteArray& file)
{
    if (file.size() <= kLongestInvalidFile || !file.startsWith("LX") || file.back() != kClosingByte)
        return std::nullopt;
    // Counted in 64 bits: a count near 2^32 must not wrap into a layout that seems to fit.
    const qint64 nameBytes = qFromLittleEndian<quint32>(file.constData() + kNameCountOffset);
    const qint64 payloadStart = kNameOffset + nameBytes;
    if (payloadStart + 1 > file.size())
        return std::nullopt;
    return file.mid(payloadStart, file.size() - payloadStart - 1);
}

std::optional<QByteArray> PatchSmartPayload(QByteArray payload, const SmartPatch& patch)
{
    if (payload.size() < kSmartPatchedLength)
        return std::nullopt;
    const std::uint8_t settings[] = {patch.scanClock, patch.colourCode, patch.dataPolarity,
                                     patch.oePolarity, patch.decoder138};
    for (std::size_t i = 0; i < sizeof settings; ++i)
        payload[qsizetype(i)] = char(settings[i]);
    qToLittleEndian<qint32>(patch.blanking, payload.data() + kBlankingOffset);
    return payload;
}

QByteArray SmartDiskFile(const QByteArray& payload)
{
    return payload + "LX";
}
