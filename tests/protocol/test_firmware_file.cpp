// Firmware and FPGA files cut into the two parts the controller takes.

#include "protocol/command_frame.h"
#include "protocol/firmware_file.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// "LX", padding, the file type at 18 and byte 19, then `body`; a two-part file puts the offset
// and length of part B at 20..27, inside the 50-byte header.
QByteArray firmwareFile(std::uint8_t type, const QByteArray& body, bool twoParts = false,
                        std::uint32_t offsetB = 0, std::uint32_t lengthB = 0)
{
    QByteArray header(twoParts ? kTwoPartFirmwareHeaderLength : kFirmwareHeaderLength, '\0');
    header[0] = 'L';
    header[1] = 'X';
    header[18] = char(type);
    header[19] = char(0x5A);
    if (twoParts) {
        qToBigEndian(offsetB, header.data() + 20);
        qToBigEndian(lengthB, header.data() + 24);
    }
    return header + body;
}

TEST(FirmwareFile, OnePartFileIsAllPartA)
{
    const QByteArray body = "0123456789";
    const auto parts = SplitFirmwareFile(firmwareFile(24, body), false, DialectSerial);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->partA, body);
    EXPECT_TRUE(parts->partB.isEmpty());
    EXPECT_EQ(parts->fileType, 24);
    EXPECT_EQ(parts->byte19, 0x5A);
}

TEST(FirmwareFile, TwoPartFileTakesPartBFromItsHeaderWords)
{
    // Part A is what is not part B's length, from the body's start, wherever part B lies.
    struct Case
    {
        std::uint32_t offsetB;
        std::uint32_t lengthB;
        QByteArray partA;
        QByteArray partB;
    };
    const QByteArray body = "0123456789";
    const Case cases[] = {
        {6, 4, "012345", "6789"},
        {0, 4, "012345", "0123"},
        {2, 3, "0123456", "234"},
    };
    for (const Case& c : cases) {
        const auto parts = SplitFirmwareFile(firmwareFile(37, body, true, c.offsetB, c.lengthB),
                                             true, DialectWifi);
        ASSERT_TRUE(parts) << c.offsetB;
        EXPECT_EQ(parts->partA, c.partA) << c.offsetB;
        EXPECT_EQ(parts->partB, c.partB) << c.offsetB;
    }
}

TEST(FirmwareFile, ZeroTailDialectsTakeBothPartsScrambledByTheFileType)
{
    const QByteArray body = QByteArray::fromHex("00ff10");
    for (const int dialect : {DialectScreenAddress, DialectEthernet}) {
        const auto parts = SplitFirmwareFile(firmwareFile(37, body, true, 2, 1), true, dialect);
        ASSERT_TRUE(parts) << dialect;
        // 37 x 16 = 592, of which the controller keeps the low byte 0x50.
        EXPECT_EQ(parts->partA, QByteArray::fromHex("50af")) << dialect;
        EXPECT_EQ(parts->partB, QByteArray::fromHex("40")) << dialect;
    }
}

TEST(FirmwareFile, MalformedFilesAreRefused)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        bool twoParts;
    };
    const QByteArray body(100, 'x');
    const Case cases[] = {
        {"20 bytes", firmwareFile(24, {}), false},
        {"no LX", QByteArray("XL") + firmwareFile(24, body).mid(2), false},
        {"a two-part file of 21 bytes", firmwareFile(37, "y"), true},
        {"a two-part file of 49 bytes", firmwareFile(37, QByteArray(29, 'y')), true},
        {"part B longer than the body", firmwareFile(37, body, true, 0, 101), true},
        {"part B past the end", firmwareFile(37, body, true, 97, 4), true},
        {"an offset that wraps", firmwareFile(37, body, true, 0xFFFFFFFF, 2), true},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(SplitFirmwareFile(c.file, c.twoParts, DialectEthernet)) << c.what;
    // Part B ending on the file's last byte is inside it.
    EXPECT_TRUE(SplitFirmwareFile(firmwareFile(37, body, true, 96, 4), true, DialectEthernet));
}

} // namespace
