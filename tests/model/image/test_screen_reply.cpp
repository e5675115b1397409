// The controller's "HS" status reply.

#include "model/image/screen_reply.h"
#include "model/project/screen_info.h"

#include <gtest/gtest.h>

namespace {

// A reply of `size` bytes: "HS", card type 24, a 200 x 300 screen of unit 0x0102, full colour.
std::string statusReply(std::size_t size)
{
    std::string reply(size, '\0');
    reply[0] = 'H';
    reply[1] = 'S';
    reply[2] = char(24);
    reply[3] = char(200); // ghosting, above 127
    reply[14] = char(0x01);
    reply[15] = char(0x02);
    reply[18] = char(0x00);
    reply[19] = char(0xC8);
    reply[20] = char(0x01);
    reply[21] = char(0x2C);
    reply[22] = char(2);
    reply[25] = char(7);
    return reply;
}

void putWord(std::string& reply, std::size_t at, int value)
{
    reply[at] = char(value >> 8);
    reply[at + 1] = char(value & 0xFF);
}

// A cross-shaped screen: top and bottom 64 wide, centre 96 wide.
std::string crossReply()
{
    std::string reply = statusReply(225);
    reply[200] = 1;
    putWord(reply, 201, 20); // x is stored doubled
    putWord(reply, 203, 0);
    putWord(reply, 205, 64);
    putWord(reply, 207, 16);
    putWord(reply, 209, 0);
    putWord(reply, 211, 16);
    putWord(reply, 213, 96);
    putWord(reply, 215, 32);
    putWord(reply, 217, 40);
    putWord(reply, 219, 48);
    putWord(reply, 221, 64);
    putWord(reply, 223, 0x0100);
    return reply;
}

TEST(ParseScreenReply, ReadsUnsignedBigEndianSizes)
{
    ScreenInfo info;
    ASSERT_TRUE(ParseScreenReply(statusReply(27), &info));
    EXPECT_EQ(info.cardType, 24);
    EXPECT_EQ(info.ghosting, 200);
    EXPECT_EQ(info.unitBoardId, 0x0102);
    EXPECT_EQ(info.width, 200);
    EXPECT_EQ(info.height, 300);
    EXPECT_EQ(info.color, 2);
    EXPECT_EQ(info.scanMode, 7);

    std::string wide = statusReply(27);
    putWord(wide, 18, 0xFFFF);
    ASSERT_TRUE(ParseScreenReply(wide, &info));
    EXPECT_EQ(info.width, 65535);
}

TEST(ParseScreenReply, RefusesShortOrForeignReplies)
{
    std::string wrongTag = statusReply(64);
    wrongTag[1] = 'X';
    for (const std::string& reply : {statusReply(26), wrongTag, std::string()}) {
        ScreenInfo info;
        info.width = 77;
        EXPECT_FALSE(ParseScreenReply(reply, &info)) << reply.size();
        EXPECT_EQ(info.width, 77);
    }
}

TEST(ParseScreenReply, CardType22IsDrivenAs24WithoutChangingTheCallersReply)
{
    std::string reply = statusReply(27);
    reply[2] = char(22);
    ScreenInfo info;
    ASSERT_TRUE(ParseScreenReply(reply, &info));
    EXPECT_EQ(info.cardType, 24);
    EXPECT_EQ(reply[2], char(22));
}

TEST(ParseScreenReply, CrossScreenFieldsNeed225Bytes)
{
    std::string shortReply = crossReply();
    shortReply.resize(224);
    ScreenInfo info;
    info.crossTopWidth = -5;
    ASSERT_TRUE(ParseScreenReply(shortReply, &info));
    EXPECT_EQ(info.screenType, 0);
    EXPECT_EQ(info.crossTopWidth, -5);

    ASSERT_TRUE(ParseScreenReply(crossReply(), &info));
    EXPECT_EQ(info.screenType, 1);
    EXPECT_EQ(info.crossTopX, 10);
    EXPECT_EQ(info.crossTopWidth, 64);
    EXPECT_EQ(info.crossCenterY, 16);
    EXPECT_EQ(info.crossCenterWidth, 96);
    EXPECT_EQ(info.crossBottomX, 20);
    EXPECT_EQ(info.crossBottomY, 48);
    EXPECT_EQ(info.crossBottomHeight, 256);
}

TEST(ParseScreenReply, AnUnevenCrossIsAPlainScreen)
{
    struct Case
    {
        int downWidth;
        int centreWidth;
    };
    for (const Case c : {Case{63, 96}, Case{64, 0}, Case{64, 63}}) {
        std::string reply = crossReply();
        putWord(reply, 221, c.downWidth);
        putWord(reply, 213, c.centreWidth);
        ScreenInfo info;
        ASSERT_TRUE(ParseScreenReply(reply, &info));
        EXPECT_EQ(info.screenType, 0) << c.downWidth << ' ' << c.centreWidth;
    }
}

} // namespace
