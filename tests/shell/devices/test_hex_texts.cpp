// The small text conversions of the device code.

#include "shell/devices/hex_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(HexTexts, HexAndFilters)
{
    EXPECT_EQ(HexStringToInt("1A"), 26);
    EXPECT_EQ(HexStringToInt("ff"), 255);
    EXPECT_EQ(HexStringToInt("1G"), 16); // an unknown character counts as a 0 digit
    EXPECT_EQ(HexStringToInt(""), 0);
    EXPECT_EQ(KeepDigitsAndDots(QStringLiteral("IP: 10.0.x0.1 ")), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(KeepHexDigits(QStringLiteral("-0x1fG:Z")), QStringLiteral("-01f"));
    EXPECT_EQ(StdStringToCString(std::string("A\xE9", 2)), QStringLiteral("A\u00E9"));
    EXPECT_TRUE(IsEmptyText(QString()));
    EXPECT_FALSE(IsEmptyText(QStringLiteral(" ")));
}

TEST(HexTexts, AnsiToWideCutsToTheBuffer)
{
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    AnsiToWide("Hello", buffer, 4);
    EXPECT_EQ(std::u16string(buffer), u"Hel");
    AnsiToWide("Hello", buffer, 0);
    EXPECT_EQ(std::u16string(buffer), u"Hel");
    EXPECT_EQ(WideToAnsi(QStringLiteral("Hall 7")), "Hall 7");
}

} // namespace
