// The bytes the project store writes for texts: escaped in their mode, encoded as UTF-8, and
// refused when a text holds a lone surrogate.

#include "xml/xml_utf8_writer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray written(QStringView text, XmlEscapeMode mode, bool* valid = nullptr)
{
    XmlUtf8Writer writer;
    writer.appendAscii(QLatin1String("["));
    writer.appendEscaped(text, mode);
    writer.appendAscii(QLatin1String("]"));
    if (valid)
        *valid = writer.isValid();
    return writer.takeBytes();
}

TEST(XmlUtf8Writer, EscapesAndEncodesWhereverACharacterFalls)
{
    // Plain text is copied eight units at a time: each special character is placed at the
    // start, inside and at the end of such a block, and past the last whole block.
    const QString plain = u"0123456789abcdefghij"_s;
    for (qsizetype at = 0; at <= plain.size(); ++at) {
        struct Case
        {
            QString inserted;
            QByteArray text;      // written in text content
            QByteArray attribute; // written in an attribute value
        };
        const Case cases[] = {
            {u"&"_s, "&amp;", "&amp;"},
            {u"<"_s, "&lt;", "&lt;"},
            {u">"_s, "&gt;", "&gt;"},
            {u"\""_s, "\"", "&quot;"},
            {u"'"_s, "'", "&apos;"},
            {u"\u00e9\u6b22"_s, "\xC3\xA9\xE6\xAC\xA2", "\xC3\xA9\xE6\xAC\xA2"},
            {u"\U0001F600"_s, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
            {u"\u007f\r\n"_s, "\x7F\r\n", "\x7F\r\n"},
        };
        for (const Case& c : cases) {
            const QString text = plain.left(at) + c.inserted + plain.mid(at);
            const QByteArray before = plain.left(at).toLatin1();
            const QByteArray after = plain.mid(at).toLatin1();
            EXPECT_EQ(written(text, XmlEscapeMode::Text), '[' + before + c.text + after + ']')
                << at;
            EXPECT_EQ(written(text, XmlEscapeMode::Attribute),
                      '[' + before + c.attribute + after + ']')
                << at;
        }
    }
}

TEST(XmlUtf8Writer, ALoneSurrogateMakesTheBytesInvalid)
{
    for (const QString& text : {u"ab\xD83D"_s, u"\xDE00xyz"_s, u"0123456789\xD83D&"_s}) {
        bool valid = true;
        written(text, XmlEscapeMode::Text, &valid);
        EXPECT_FALSE(valid);
    }
    bool valid = false;
    written(u"0123456\U0001F600"_s, XmlEscapeMode::Attribute, &valid);
    EXPECT_TRUE(valid);
}

TEST(XmlUtf8Writer, LargeTextsAndNumbersComeOutWhole)
{
    XmlUtf8Writer writer;
    QByteArray expected;
    const QString digits(100000, u'7');
    for (int i = 0; i < 50; ++i) {
        writer.appendNumber(i - 25);
        writer.appendEscaped(digits, XmlEscapeMode::Text);
        expected += QByteArray::number(i - 25) + QByteArray(digits.size(), '7');
    }
    writer.appendNumber(-2147483647 - 1);
    expected += "-2147483648";
    EXPECT_EQ(writer.takeBytes(), expected);
    EXPECT_TRUE(writer.takeBytes().isEmpty());
}

} // namespace
