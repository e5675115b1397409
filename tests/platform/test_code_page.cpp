#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RoundTrip
{
    int codePage;
    const char* bytes;
    const char16_t* text;
};

// The legacy pages that stored files may declare, each with a character of its own, written as
// the bytes it stores.
const RoundTrip kRoundTrips[] = {
    {65001, "\xe4\xb8\xad \xf0\x9f\x98\x80", u"\u4e2d \U0001F600"},
    {1251, "\xc6", u"\u0416"},
    {866, "\x8e", u"\u041e"},
    {932, "\x82\xa0", u"\u3042"},
    {949, "\xb0\xa1", u"\uac00"},
    {950, "\xa4\xa4", u"\u4e2d"},
    {154, "\xb2", u"\u0406"},
    {708, "\xc7", u"\u0627"},
    {10000, "\x8e", u"\u00e9"},
    {10007, "\x80", u"\u0410"},
    {20866, "\xe1", u"\u0410"},
    {20932, "\xa4\xa2", u"\u3042"},
    {28592, "\xb1", u"\u0105"},
    {28605, "\xa4", u"\u20ac"},
    {38598, "\xe0", u"\u05d0"},
    {54936, "\x81\x30\x81\x30", u"\u0080"},
    {65000, "+ZeVnLIqe-", u"\u65e5\u672c\u8a9e"},
};

TEST(CodePage, DeclaredLegacyPagesConvertBothWays)
{
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.codePage);
        const QByteArray bytes(c.bytes);
        const QString text = QStringView(c.text).toString();
        const auto decoded = decodeFromCodePage(bytes, c.codePage);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, text);
        const auto encoded = encodeToCodePage(text, c.codePage);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(*encoded, bytes);
    }
}

TEST(CodePage, BrokenUtf8AndUnencodableTextFail)
{
    // Broken UTF-8: a stray continuation byte, an overlong form, a cut sequence, a surrogate.
    for (const char* broken : {"a\x80z", "\xc0\xaf", "ab\xe4\xb8", "\xed\xa0\x80"})
        EXPECT_FALSE(decodeFromCodePage(QByteArray(broken), kCodePageUtf8).has_value()) << broken;
    EXPECT_FALSE(encodeToCodePage(u"a\xd800z", kCodePageUtf8).has_value());
    // A byte that cp1252 leaves undefined.
    EXPECT_FALSE(decodeFromCodePage(QByteArray("\x81"), 1252).has_value());
    // A page in the name table that iconv cannot convert.
    EXPECT_FALSE(decodeFromCodePage(QByteArray("x"), 57002).has_value());
}

TEST(CodePage, Utf8IsDecodedExactlyAndStrictly)
{
    // The edges of each sequence length, between ASCII runs long and short enough to take both
    // the fast and the byte-by-byte way.
    const QByteArray ascii = QByteArray("plain text, seventeen+").repeated(3);
    const char* valid[] = {"\xc2\x80",         "\xdf\xbf",         "\xe0\xa0\x80",
                           "\xed\x9f\xbf",     "\xee\x80\x80",     "\xef\xbf\xbf",
                           "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\xe4\xb8\xad\xe6\x96\x87"};
    // The fast way takes 32 bytes at once: the sequence falls at each place in such a block.
    for (const char* sequence : valid) {
        const QByteArray one(sequence);
        std::vector<QByteArray> framed = {one, ascii + one, one + ascii};
        for (int before = 1; before <= 33; ++before)
            framed.push_back(ascii.left(before) + one + ascii);
        for (const QByteArray& bytes : framed) {
            const auto decoded = decodeFromCodePage(bytes, kCodePageUtf8);
            ASSERT_TRUE(decoded.has_value()) << bytes.toHex().toStdString();
            EXPECT_EQ(*decoded, QString::fromUtf8(bytes));
            EXPECT_EQ(strictUtf8Length(bytes), decoded->size());
            std::vector<char16_t> units(size_t(bytes.size()));
            ASSERT_EQ(decodeStrictUtf8(bytes, units.data()), decoded->size());
            EXPECT_EQ(QStringView(units.data(), decoded->size()), *decoded);
        }
    }
    const char* broken[] = {
        "\x80",         "\xc0\x80",         "\xc1\xbf",         "\xe0\x9f\xbf",
        "\xed\xa0\x80", "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
        "\xff",         "\xe4\xb8",         "\xe4\x41\xad"};
    for (const char* sequence : broken) {
        const QByteArray one(sequence);
        const QByteArray framed[] = {one, ascii + one + ascii, ascii.left(31) + one + ascii};
        for (const QByteArray& bytes : framed) {
            EXPECT_FALSE(decodeFromCodePage(bytes, kCodePageUtf8).has_value())
                << bytes.toHex().toStdString();
            EXPECT_EQ(strictUtf8Length(bytes), -1);
        }
    }
}

TEST(CodePage, AByteOrderMarkInTheTextIsKept)
{
    // Callers strip the file's own mark; a second one is text and must not vanish.
    const auto decoded = decodeFromCodePage(QByteArray("\xef\xbb\xbfx"), kCodePageUtf8);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, QStringView(u"\ufeffx"));
}

} // namespace
