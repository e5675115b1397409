// The card addresses the card pages read from the library and the MAC texts they make and check.

#include "service/sends/card_address.h"
#include "service/sends/connection_sends.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(CardAddressReply, ReadsTwentyBytesAndDropsAShorterReply)
{
    const QByteArray reply = QByteArray::fromHex("0A1B2C3D4E5F"
                                                 "0000"
                                                 "C0A80164"
                                                 "FFFFFF00"
                                                 "C0A80101");
    const std::optional<CardAddress> address = parseCardAddressReply(reply + "extra");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->mac, u"0A-1B-2C-3D-4E-5F"_s);
    EXPECT_EQ(address->ip, u"192.168.1.100"_s);
    EXPECT_EQ(address->mask, u"255.255.255.0"_s);
    EXPECT_EQ(address->gateway, u"192.168.1.1"_s);
    EXPECT_FALSE(parseCardAddressReply(reply.left(19)));
    EXPECT_FALSE(parseCardAddressReply({}));
}

TEST(RandomMac, EachGroupIsTheFirstTwoHexDigitsOfItsValue)
{
    // Below 16 a group is padded; three or four digits give their first two.
    const std::vector<int> values = {5, 0x1A3, 0x7FFF, 0xab};
    std::size_t next = 0;
    EXPECT_EQ(randomMacText([&] { return values[next++]; }), u"60-00-05-1A-7F-AB"_s);
    EXPECT_EQ(next, 4u);
    EXPECT_TRUE(isMacText(randomMacText([] { return 0; })));
}

TEST(MacText, OnlySixHexPairsAtTheirPlacesPass)
{
    struct Case
    {
        QString text;
        bool valid;
    };
    const Case cases[] = {
        {u"00-1A-2B-3C-4D-5E"_s, true},  {u"00-1a-2b-3c-4d-5e"_s, true},
        {u"00:1A:2B:3C:4D:5E"_s, true},  {u"00-00-00-00-00-00"_s, true},
        {u"00:00:00:00:00"_s, false},    {u"0-01A-2B-3C-4D-5E"_s, false},
        {u"00-1A-2B-3C-4D-5G"_s, false}, {u"00-1A-2B-3C-4D-5E-"_s, false},
        {u"001A2B3C4D5E"_s, false},      {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isMacText(c.text), c.valid) << c.text.toStdString();
}

TEST(BaudRates, IndexesFollowTheControllersTable)
{
    const int rates[] = {115200, 57600, 38400, 19200, 9600};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(baudRateIndex(rates[index]), index);
    EXPECT_EQ(baudRateIndex(4800), -1);
}

} // namespace
