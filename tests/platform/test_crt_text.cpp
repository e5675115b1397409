#include "platform/code_page.h"
#include "platform/crt_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NumberCase
{
    const char16_t* text;
    int wtoiValue;
    int strToIntValue;
};

TEST(CrtText, DecimalTextReadsLikeTheCRunTime)
{
    const NumberCase cases[] = {
        {u"2x", 2, 2},
        {u"", 0, 0},
        {u"abc", 0, 0},
        {u"  \t-17", -17, -17},
        {u"+8", 8, 8},
        {u"- 8", 0, 0},
        {u"007", 7, 7},
        {u"2147483647", INT_MAX, INT_MAX},
        {u"2147483648", INT_MAX, INT_MIN},
        {u"-2147483648", INT_MIN, INT_MIN},
        {u"-2147483649", INT_MIN, INT_MAX},
        {u"4294967295", INT_MAX, -1},
        {u"99999999999999999999999", INT_MAX, -159383553},
        {u"12b34", 12, 12},
        {u"\x0663", 0, 0}, // Arabic-Indic digits are not decimal digits here
    };
    for (const NumberCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(wtoi(text), c.wtoiValue) << text.toStdString();
        EXPECT_EQ(strToIntW(text), c.strToIntValue) << text.toStdString();
    }
}

TEST(CrtText, UnsignedTextRoundTripsEveryBitPattern)
{
    for (std::uint32_t value : {0u, 1u, 255u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        const QString text = formatUnsigned(value);
        EXPECT_EQ(wcstoul32(text), value) << text.toStdString();
    }
    EXPECT_EQ(formatUnsigned(std::uint32_t(-1)), QStringLiteral("4294967295"));
    EXPECT_EQ(wcstoul32(u"-1"), 0xFFFFFFFFu);
    EXPECT_EQ(formatInt(-5), QStringLiteral("-5"));
}

TEST(CodePage, ConvertsBothWaysAndReportsLoss)
{
    struct Case
    {
        int codePage;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {1252, QByteArray("caf\xe9 \x80", 6), QStringLiteral(u"café €")},
        {936, QByteArray("\xd6\xd0\xce\xc4", 4), QStringLiteral(u"中文")},
        {65001, QByteArray("\xe4\xb8\xad", 3), QStringLiteral(u"中")},
        {1200, QByteArray("A\0", 2), QStringLiteral(u"A")},
        {28591, QByteArray("\xe9", 1), QStringLiteral(u"é")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeFromCodePage(c.bytes, c.codePage), c.text) << c.codePage;
        EXPECT_EQ(encodeToCodePage(c.text, c.codePage), c.bytes) << c.codePage;
    }
    EXPECT_FALSE(encodeToCodePage(u"中", 1252).has_value());   // no such character in 1252
    EXPECT_FALSE(decodeFromCodePage("\xff\xfe\xfd", 65001)); // not UTF-8
    EXPECT_FALSE(decodeFromCodePage("\xd6", 936));           // cut in the middle of a character
    EXPECT_FALSE(decodeFromCodePage("x", 4242));             // unknown code page
}

} // namespace
