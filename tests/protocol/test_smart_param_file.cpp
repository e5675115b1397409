// Smart parameter files: which files count as one and where their payload lies, and the Smart
// settings written into a payload for a USB disk.

#include "protocol/smart_param_file.h"

#include <QList>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// "LX", the name count `nameCount` as written, `nameBytes` name bytes, the payload, and `last`.
QByteArray paramFile(quint32 nameCount, qsizetype nameBytes, const QByteArray& payload,
                     char last = char(0xAA))
{
    QByteArray file("LX");
    file.resize(6);
    qToLittleEndian<quint32>(nameCount, file.data() + 2);
    return file + QByteArray(nameBytes, 'n') + payload + last;
}

QByteArray payloadOf(int length)
{
    QByteArray payload;
    for (int i = 0; i < length; ++i)
        payload.append(char(0x40 + i));
    return payload;
}

TEST(SmartParamFile, APayloadIsFoundOnlyInAFileLongerThan30BytesWhoseNameCountFits)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        std::optional<QByteArray> payload;
    };
    const QByteArray payload = payloadOf(24);
    const QList<Case> cases = {
        {"name and payload", paramFile(4, 4, payload), payload},
        // 31 bytes is the shortest file; 30 bytes is too short whatever it holds.
        {"31 bytes", paramFile(0, 0, payloadOf(24)), payloadOf(24)},
        {"30 bytes", paramFile(0, 0, payloadOf(23)), std::nullopt},
        {"no closing 0xAA", paramFile(4, 4, payload, char(0xAB)), std::nullopt},
        {"no LX", QByteArray("LY") + paramFile(4, 4, payload).mid(2), std::nullopt},
        // The name takes everything up to the closing byte: an empty payload.
        {"name fills the file", paramFile(28, 28, {}), QByteArray()},
        {"name one byte too long", paramFile(29, 28, {}), std::nullopt},
        // 6 + N + 1 wraps to 0 in 32 bits; counted wide it lies far beyond the file.
        {"count that wraps", paramFile(0xFFFFFFF9u, 4, payload), std::nullopt},
        {"largest count", paramFile(0xFFFFFFFFu, 4, payload), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartParamPayload(c.file), c.payload) << c.name;
}

TEST(SmartParamFile, ThePatchWritesTheSettingsAtTheirPlacesOnlyWhereThePayloadHoldsThem)
{
    const SmartPatch patch{3, 2, 1, 1, 1, 8192};
    const std::optional<QByteArray> patched = PatchSmartPayload(payloadOf(24), patch);
    ASSERT_TRUE(patched);
    const QByteArray expected = QByteArray::fromHex("0302010101") + payloadOf(24).mid(5, 13) +
                                QByteArray::fromHex("00200000") + payloadOf(24).mid(22);
    EXPECT_EQ(*patched, expected);
    EXPECT_EQ(PatchSmartPayload(payloadOf(22), patch)->mid(18), QByteArray::fromHex("00200000"));
    // A shorter payload has no room for the blanking value: nothing is written beyond its end.
    EXPECT_FALSE(PatchSmartPayload(payloadOf(21), patch));
    EXPECT_FALSE(PatchSmartPayload({}, patch));

    EXPECT_EQ(SmartDiskFile(QByteArray::fromHex("0102")), QByteArray::fromHex("01024C58"));
}

} // namespace
