#include "platform/ini_file.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(IniFile, KeepsKeysInFileOrderAndReadsNamesWithoutRegardToCase)
{
    const IniFile file = IniFile::fromBytes("; a comment\r\n"
                                            "stray=before any section\r\n"
                                            "[Advert]\r\n"
                                            "zeta = last letter first \r\n"
                                            "alpha=\"quoted\"\r\n"
                                            "no equals sign\r\n"
                                            "Zeta=second zeta is ignored\r\n"
                                            "[other]\r\n"
                                            "k=v\r\n"
                                            "[ADVERT]\r\n"
                                            "mid='single'\r\n");
    EXPECT_EQ(file.keys(u"advert"_s), QStringList({u"zeta"_s, u"alpha"_s, u"mid"_s}));
    EXPECT_EQ(file.values(u"Advert"_s),
              QStringList({u"last letter first"_s, u"quoted"_s, u"single"_s}));
    EXPECT_EQ(file.firstKey(u"OTHER"_s), u"k"_s);
    EXPECT_EQ(file.value(u"advert"_s, u"ZETA"_s), u"last letter first"_s);
    EXPECT_TRUE(file.keys(u"missing"_s).isEmpty());
    EXPECT_EQ(file.value(u"missing"_s, u"k"_s, u"fallback"_s), u"fallback"_s);
}

TEST(IniFile, ReadsIntegersAsTheWindowsReaderDoes)
{
    const IniFile file = IniFile::fromBytes("[SPEED]\nunits=3000ms\nword=fast\nnegative=-5\n");
    EXPECT_EQ(file.integer(u"SPEED"_s, u"units"_s, 7), 3000);
    EXPECT_EQ(file.integer(u"SPEED"_s, u"word"_s, 7), 0);
    EXPECT_EQ(file.integer(u"SPEED"_s, u"negative"_s, 7), -5);
    EXPECT_EQ(file.integer(u"SPEED"_s, u"absent"_s, 7), 7);
}

TEST(IniFile, DecodesTheEncodingsWindowsToolsWrite)
{
    const QString expected = u"欢迎 Willkommen"_s;
    const QString text = u"[Advert]\r\n1="_s + expected + u"\r\n"_s;
    const auto utf16le = [](const QString& content) -> QByteArray {
        return QByteArray("\xFF\xFE", 2) +
               QByteArray(reinterpret_cast<const char*>(content.utf16()), content.size() * 2);
    };
    const struct
    {
        const char* name;
        QByteArray bytes;
        int legacyCodePage = IniFile::kLocaleCodePage;
    } cases[] = {
        {"utf-16 with mark", utf16le(text)},
        {"utf-16 with an odd last byte", utf16le(text) + '\n'},
        {"utf-16 with a lone surrogate", utf16le(text + u"2=\xD800 \xDC00\r\n"_s)},
        {"utf-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf-8 without mark", text.toUtf8()},
        // A stray byte that code page 936 has no character for spoils its own line only.
        {"code page 936 with a stray line", "[Advert]\r\n1=\xBB\xB6\xD3\xAD Willkommen\r\n\xFF\r\n",
         936},
        // One byte that is not UTF-8 must not send the whole file to the legacy code page.
        {"utf-8 with a stray byte on another line", text.toUtf8() + "2=caf\xE9\r\n", 1252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::fromBytes(c.bytes, c.legacyCodePage).value(u"advert"_s, u"1"_s),
                  expected)
            << c.name;
    const IniFile surrogates = IniFile::fromBytes(cases[2].bytes);
    EXPECT_EQ(surrogates.value(u"advert"_s, u"2"_s), u"\uFFFD \uFFFD"_s);
    EXPECT_EQ(IniFile::fromBytes(cases[6].bytes, 1252).value(u"advert"_s, u"2"_s), u"café"_s);
}

TEST(IniFile, AFileOfDamagedLinesKeepsItsGoodLines)
{
    // Every line but the first two fails as UTF-8 and in the code page (bench_platform measures
    // how long such a file takes).
    QByteArray bytes = "[Advert]\n1=first\n";
    while (bytes.size() < IniFile::kMaxFileBytes - 2)
        bytes += "\xFF\n";
    const IniFile file = IniFile::fromBytes(bytes, 936);
    EXPECT_EQ(file.value(u"advert"_s, u"1"_s), u"first"_s);
}

TEST(IniFile, CutsValuesAndKeyListsToTheReadersBuffers)
{
    QByteArray bytes = "[s]\nlong=" + QByteArray(400, 'v') + "\n[k]\n";
    // 499 names of 9 characters with a terminator each, and the list's closing one, fill 4991 of
    // the 5000 characters; the 500th name does not fit.
    for (int i = 0; i < 500; ++i)
        bytes += "key" + QByteArray::number(100000 + i) + "=x\n";
    const IniFile file = IniFile::fromBytes(bytes);
    EXPECT_EQ(file.value(u"s"_s, u"long"_s).size(), IniFile::kValueBufferChars - 1);
    const QStringList keys = file.keys(u"k"_s);
    ASSERT_EQ(keys.size(), 499);
    EXPECT_EQ(keys.last(), u"key100498"_s);
}
