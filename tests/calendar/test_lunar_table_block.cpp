#include "calendar/lunar_table_block.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

int entryAt(const QByteArray& block, int offset)
{
    return qFromBigEndian<quint16>(block.constData() + offset);
}

TEST(LunarTableBlock, LayoutAndSpotValues)
{
    const QByteArray block = BuildLunarTableBlock();
    ASSERT_EQ(block.size(), 1488);
    EXPECT_EQ(block.left(2).toHex(), "05c6");
    // Byte counts of the five tables.
    EXPECT_EQ(entryAt(block, 2), 24);
    EXPECT_EQ(entryAt(block, 28), 24);
    EXPECT_EQ(entryAt(block, 54), 102);
    EXPECT_EQ(entryAt(block, 158), 102);
    EXPECT_EQ(entryAt(block, 262), 1224);
    // Month lengths and starts.
    EXPECT_EQ(block.mid(4, 6).toHex(), "001f001c001f");
    EXPECT_EQ(entryAt(block, 30 + 11 * 2), 334);
    // Leap months: 2001 has 4, 2033 11, 2050 3 (the last entry sent).
    EXPECT_EQ(entryAt(block, 56 + 1 * 2), 4);
    EXPECT_EQ(entryAt(block, 56 + 33 * 2), 11);
    EXPECT_EQ(entryAt(block, 56 + 50 * 2), 3);
    // Month bits: 2000, the corrected 2013 and 2025, and 2050.
    EXPECT_EQ(entryAt(block, 160), 0x693);
    EXPECT_EQ(entryAt(block, 160 + 13 * 2), 0xAB5);
    EXPECT_EQ(entryAt(block, 160 + 25 * 2), 0xEA5);
    EXPECT_EQ(entryAt(block, 160 + 50 * 2), 0xDAA);
    // Solar terms: January 2000 first, September 2050 corrected, December 2050 last.
    EXPECT_EQ(block.mid(264, 4).toHex(), "00660044");
    EXPECT_EQ(entryAt(block, 264 + (50 * 12 + 8) * 2), 0x78);
    EXPECT_EQ(block.right(2).toHex(), "0077");
}

} // namespace
