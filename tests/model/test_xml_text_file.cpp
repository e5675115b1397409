#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_store.h"
#include "xml/xml_doc.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

QByteArray utf16Bytes(QStringView text, bool bigEndian)
{
    QByteArray bytes;
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// The names of the records of a result log, in order: "bom read converted_to".
QString recordNames(const QString& result)
{
    QStringList names;
    for (qsizetype at = result.indexOf(u'<'); at >= 0; at = result.indexOf(u'<', at + 1)) {
        qsizetype end = at + 1;
        while (end < result.size() && result[end] != u' ' && result[end] != u'/')
            ++end;
        names += result.mid(at + 1, end - at - 1);
    }
    return names.join(u' ');
}

class XmlTextFile : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

struct EncodingCase
{
    const char* name;
    QByteArray bytes;
    QString text;
    const char* records;
    int flags; // the byte order mark found
};

TEST_F(XmlTextFile, ReadsEveryEncodingAndWritesItBackByteForByte)
{
    const QString chinese = u"<a>\u4e2d\u6587</a>"_s;
    const QString declaredUtf16 = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a>\u00e9</a>"_s;
    const QString html = u"<html><head><meta http-equiv=\"Content-Type\" "
                         u"content=\"text/html; charset=windows-1251\"/></head>"_s;
    const EncodingCase cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF<a>caf\xC3\xA9</a>", u"<a>caf\u00e9</a>"_s,
         "bom read converted_to", CXmlDoc::kFlagUtf8Bom},
        {"UTF-16LE mark", "\xFF\xFE" + utf16Bytes(chinese, false), chinese, "bom read",
         CXmlDoc::kFlagUtf16Le},
        {"UTF-16BE mark", "\xFE\xFF" + utf16Bytes(chinese, true), chinese, "bom read endian_swap",
         CXmlDoc::kFlagUtf16Be},
        {"UTF-16 mark and declaration", "\xFF\xFE" + utf16Bytes(declaredUtf16, false),
         declaredUtf16, "bom read", CXmlDoc::kFlagUtf16Le},
        {"declared windows-1252",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a>caf\xE9 \x80</a>\r\n",
         u"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a>caf\u00e9 \u20ac</a>\r\n"_s,
         "read converted_to", 0},
        {"declared gb2312 (936)", "<?xml version='1.0' encoding='gb2312'?><a>\xD6\xD0\xCE\xC4</a>",
         u"<?xml version='1.0' encoding='gb2312'?>"_s + chinese, "read converted_to", 0},
        {"declared GBK in capitals", "<?xml encoding=\"GBK\" ?><a>\xD6\xD0\xCE\xC4</a>",
         u"<?xml encoding=\"GBK\" ?>"_s + chinese, "read converted_to", 0},
        {"HTML charset", html.toLatin1() + "<body>\xC6</body></html>",
         html + u"<body>\u0416</body></html>"_s, "read converted_to", 0},
        {"undeclared, begins with <", "<a>\xE4\xB8\xAD\xE6\x96\x87</a>", chinese,
         "read converted_to", 0},
        {"undeclared, valid UTF-8", " <a>\xC3\xA9</a>", u" <a>\u00e9</a>"_s,
         "read utf8_detection converted_to", 0},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(u"in.xml"_s);
        const QString copy = file(u"copy.xml"_s);
        ASSERT_TRUE(writeFile(path, c.bytes));
        CXmlDoc doc;
        ASSERT_TRUE(doc.Load(path)) << doc.GetResult().toStdString();
        EXPECT_EQ(doc.GetDocument(), c.text);
        EXPECT_EQ(recordNames(doc.GetResult()), QLatin1String(c.records));
        EXPECT_EQ(doc.GetDocumentFlags(), c.flags);
        ASSERT_TRUE(doc.WriteTextFile(copy)) << doc.GetResult().toStdString();
        EXPECT_EQ(readFile(copy), c.bytes);
    }
}

TEST_F(XmlTextFile, ReadsWhatItCanAndWritesItInItsOwnEncoding)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString text;
        const char* records;
        QByteArray written;
    };
    const Case cases[] = {
        // UTF-16 declared in bytes that have no mark: read as they are, written with a mark so
        // that they can be read back.
        {"declared UTF-16 without a mark", "<?xml version='1.0' encoding='utf-16'?><a/>",
         u"<?xml version='1.0' encoding='utf-16'?><a/>"_s, "read converted_to",
         "\xFF\xFE" + utf16Bytes(u"<?xml version='1.0' encoding='utf-16'?><a/>", false)},
        {"zero bytes", QByteArray("<a>x\0y\0</a>", 11), u"<a>xy</a>"_s,
         "read nulls_removed converted_to", "<a>xy</a>"},
        {"zero units in UTF-16", "\xFF\xFE" + utf16Bytes(QStringView(u"<a>\0</a>", 8), false),
         u"<a></a>"_s, "bom read nulls_removed", "\xFF\xFE" + utf16Bytes(u"<a></a>", false)},
        {"empty", "", QString(), "read utf8_detection converted_to", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(file(u"in.xml"_s), c.bytes));
        int flags = 0;
        QString text;
        QString result;
        ASSERT_TRUE(CXmlDoc::ReadTextFile(flags, text, file(u"in.xml"_s), result));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(recordNames(result), QLatin1String(c.records));
        ASSERT_TRUE(CXmlDoc::WriteTextFile(flags, text, file(u"out.xml"_s), result));
        EXPECT_EQ(readFile(file(u"out.xml"_s)), c.written);
    }
}

TEST_F(XmlTextFile, LargeFilesReadAsSmallOnesDo)
{
    // Characters and zero bytes far into a large UTF-8 file, at the edges of 256 KiB, and a
    // broken byte at its end count as in a small one.
    const qsizetype piece = 1 << 18;
    for (const qsizetype cut : {piece - 1, piece - 2, piece - 3, 2 * piece - 2}) {
        SCOPED_TRACE(cut);
        QByteArray bytes = "<a>" + QByteArray(cut - 3, 'x') + "\xF0\x9F\x98\x80\xE4\xB8\xAD" +
                           QByteArray(100, 'y') + QByteArray(2, '\0') + "</a>";
        const QString text = u"<a>"_s + QString(cut - 3, u'x') + u"\U0001F600\u4e2d"_s +
                             QString(100, u'y') + u"</a>"_s;
        for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            ASSERT_TRUE(writeFile(file(u"big.xml"_s), mark + bytes));
            int flags = 0;
            QString read;
            QString result;
            ASSERT_TRUE(CXmlDoc::ReadTextFile(flags, read, file(u"big.xml"_s), result));
            EXPECT_EQ(read, text);
            EXPECT_EQ(recordNames(result), mark.isEmpty()
                                               ? u"read nulls_removed converted_to"_s
                                               : u"bom read nulls_removed converted_to"_s);
        }
        ASSERT_TRUE(writeFile(file(u"big.xml"_s), bytes.chopped(4) + "\xE4\xB8"));
        int flags = 0;
        QString read;
        QString result;
        EXPECT_FALSE(CXmlDoc::ReadTextFile(flags, read, file(u"big.xml"_s), result));
        EXPECT_EQ(read, QString());
        EXPECT_TRUE(result.contains(u"<conversion_loss"_s));
    }
}

TEST_F(XmlTextFile, FilesReadInTwoHalvesReadAsOneDoes)
{
    // A file of a megabyte or more is read in two halves at once, which meet in its middle: a
    // character across the middle, in each of its possible places, and broken bytes on either
    // side of it count as in a file read whole.
    const qsizetype size = qsizetype(1) << 21;
    const qsizetype middle = size / 2;
    const QByteArray smile = "\xF0\x9F\x98\x80";
    struct Case
    {
        const char* name;
        qsizetype at; // where `insert` goes
        QByteArray insert;
        bool readable;
        QByteArray mark = {}; // a byte order mark the file begins with
    };
    const Case cases[] = {
        {"a character ending at the middle", middle - 4, smile, true},
        {"a character across the middle, 3 + 1", middle - 3, smile, true},
        {"a character across the middle, 2 + 2", middle - 2, smile, true},
        {"a character across the middle, 1 + 3", middle - 1, smile, true},
        {"a character beginning at the middle", middle, smile, true},
        {"a zero byte in the second half", middle + 10, QByteArray(1, '\0'), true},
        {"a character cut off at the middle", middle - 2, "\xF0\x9F", false},
        {"continuation bytes beginning the second half", middle, "\x80\x80", false},
        {"four continuation bytes after the middle", middle - 1, "\xF0\x9F\x98\x80\x80", false},
        {"a broken sequence far into the second half", size - 100, "\xC0\xAF", false},
        {"a broken sequence in the first half", 100, "\xC0\xAF", false},
        {"a zero byte in the first half", 10, QByteArray(1, '\0'), true},
        {"a marked file with a character across the middle", middle - 2, smile, true,
         "\xEF\xBB\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.mark + "<a>" + QByteArray(size - 7 - c.mark.size(), 'x') + "</a>";
        bytes.replace(c.at, c.insert.size(), c.insert);
        ASSERT_TRUE(writeFile(file(u"halves.xml"_s), bytes));
        int flags = 0;
        QString read;
        QString result;
        EXPECT_EQ(CXmlDoc::ReadTextFile(flags, read, file(u"halves.xml"_s), result), c.readable);
        if (!c.readable) {
            EXPECT_TRUE(result.contains(u"<conversion_loss"_s));
            continue;
        }
        const QString text =
            QString::fromUtf8(bytes.sliced(c.mark.size()).replace('\0', QByteArray()));
        EXPECT_EQ(read, text);
        EXPECT_TRUE(result.contains(u"length=\"%1\""_s.arg(text.size()))) << result.toStdString();
    }
}

TEST_F(XmlTextFile, OnlyRegularFilesAreRead)
{
    // A named pipe without a writer would block the open, /dev/zero would never end, and a
    // folder holds no text: each is refused at once and says why.
    const QString pipe = file(u"pipe.xml"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0) << std::strerror(errno);
    for (const QString& path : {pipe, u"/dev/zero"_s, m_folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        CXmlDoc doc;
        EXPECT_FALSE(doc.Load(path));
        EXPECT_EQ(doc.GetFileReadFault(), FileReadFault::NotRegular);
        EXPECT_TRUE(doc.GetResult().startsWith(u"<file_refused fault=\"FileNotRegular\"/>"_s))
            << doc.GetResult().toStdString();
    }
}

TEST_F(XmlTextFile, AFileLargerThanItsFormatAllowsIsRefused)
{
    const QString path = file(u"bus.xml"_s);
    ASSERT_TRUE(writeFile(path, "<a>0123456789</a>"));
    CXmlDoc doc;
    EXPECT_TRUE(doc.Load(path, 17));
    EXPECT_FALSE(doc.Load(path, 16));
    EXPECT_EQ(doc.GetFileReadFault(), FileReadFault::TooLarge);
    EXPECT_TRUE(doc.GetResult().contains(u"n=\"%1\""_s.arg(EFBIG)));
}

TEST_F(XmlTextFile, UndeclaredTextThatIsNotUtf8IsReadInTheLocalesCodePage)
{
    // A file that begins with a space (not with markup) and holds bytes that are not UTF-8: the
    // legacy code page of the user's locale decides.
    const QString in = file(u"ansi.xml"_s);
    ASSERT_TRUE(writeFile(in, " <a>\xD6\xD0</a>"));
    const std::pair<const char*, QString> locales[] = {
        {"zh_CN.UTF-8", u" <a>\u4e2d</a>"_s},
        {"zh_TW.UTF-8", u" <a>\u4e2d</a>"_s},
        {"en_US.UTF-8", u" <a>\u00d6\u00d0</a>"_s},
        {"de_DE.UTF-8", u" <a>\u00d6\u00d0</a>"_s},
    };
    for (const auto& [locale, text] : locales) {
        SCOPED_TRACE(locale);
        testsupport::ScopedEnvironment all("LC_ALL", locale);
        testsupport::ScopedEnvironment language("LANGUAGE", locale);
        const testsupport::ToolRun run =
            testsupport::runLxtool({u"xml-roundtrip"_s, in, file(u"out.xml"_s)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(readFile(file(u"out.xml"_s))), text);
    }
}

TEST_F(XmlTextFile, AFailedWriteKeepsThePreviousFile)
{
    const QString path = file(u"kept.xml"_s);
    ASSERT_TRUE(writeFile(path, "<old/>"));
    int flags = 0;
    QString result;
    // U+4E2D has no place in code page 1252: the write fails and says why.
    EXPECT_FALSE(CXmlDoc::WriteTextFile(
        flags, u"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\u4e2d</a>"_s, path, result));
    EXPECT_EQ(recordNames(result), u"converted_from conversion_loss"_s);
    // A lone surrogate cannot be written as UTF-8.
    EXPECT_FALSE(CXmlDoc::WriteTextFile(flags, u"<a>\xD800</a>"_s, path, result));
    // A code page in the name table that has no converter here.
    EXPECT_FALSE(CXmlDoc::WriteTextFile(
        flags, u"<?xml version=\"1.0\" encoding=\"x-mac-japanese\"?><a/>"_s, path, result));
    EXPECT_EQ(recordNames(result), u"encoding_unsupported"_s);
    EXPECT_EQ(readFile(path), QByteArray("<old/>"));

    EXPECT_FALSE(CXmlDoc::WriteTextFile(flags, u"<a/>"_s, file(u"missing/x.xml"_s), result));
    EXPECT_EQ(recordNames(result), u"converted_from file_error"_s);
}

TEST_F(XmlTextFile, AnEncodingTheReaderCannotRecogniseIsNeverWritten)
{
    // UTF-7 writes the declaration's "<" as "+ADw-"; UTF-32 without a mark reads as UTF-8 with
    // its zero bytes dropped, which loses every character beyond ASCII.
    for (const char* encoding : {"UTF-7", "utf-32"}) {
        SCOPED_TRACE(encoding);
        const QString path = file(u"kept.xml"_s);
        ASSERT_TRUE(writeFile(path, "<old/>"));
        int flags = 0;
        QString result;
        const QString text = u"<?xml version=\"1.0\" encoding=\"%1\"?><a>caf\u00e9</a>"_s.arg(
            QLatin1String(encoding));
        EXPECT_FALSE(CXmlDoc::WriteTextFile(flags, text, path, result));
        EXPECT_EQ(recordNames(result), u"converted_from encoding_unreadable"_s);
        EXPECT_EQ(readFile(path), QByteArray("<old/>"));
    }

    // A document read in UTF-7 is edited; the edit is refused and the file stays readable.
    const QString path = file(u"seven.xml"_s);
    const QByteArray stored = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\r\n<a>x</a>";
    ASSERT_TRUE(writeFile(path, stored));
    CXmlDoc doc;
    ASSERT_TRUE(doc.Load(path)) << doc.GetResult().toStdString();
    ASSERT_TRUE(doc.FindElement(u"a"));
    EXPECT_EQ(doc.GetData(), u"x"_s);
    ASSERT_TRUE(doc.SetData(doc.GetCurrentElement(), u"y"));
    EXPECT_FALSE(doc.WriteTextFile(path));
    EXPECT_TRUE(doc.GetResult().contains(u"<encoding_unreadable encoding=\"UTF-7\""))
        << doc.GetResult().toStdString();
    EXPECT_EQ(readFile(path), stored);
    CXmlDoc again;
    EXPECT_TRUE(again.Load(path));
}

TEST_F(XmlTextFile, FilesThatCannotBeReadReportTheSystemsErrorCode)
{
    int flags = 0;
    QString text = u"previous"_s;
    QString result;
    EXPECT_FALSE(CXmlDoc::ReadTextFile(flags, text, file(u"missing.xml"_s), result));
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(result.startsWith(u"<file_error msg=\""_s)) << result.toStdString();
    EXPECT_TRUE(result.endsWith(u" n=\"%1\"/>"_s.arg(ENOENT))) << result.toStdString();

    // A file far larger than any the system writes is refused before anything is read into
    // memory (a sparse file: no disk space is used).
    QFile huge(file(u"huge.xml"_s));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(513) << 20));
    huge.close();
    CXmlDoc refused;
    EXPECT_FALSE(refused.Load(huge.fileName()));
    EXPECT_TRUE(refused.GetResult().contains(u"n=\"%1\""_s.arg(EFBIG)));
}

TEST_F(XmlTextFile, BrokenFilesGiveACleanError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"truncated-in-tag.lx3", "<unterminated_tag_syntax type=\"start_tag\""},
        {"truncated-in-text.lx3", "<unended_start_tag tagname=\"Attribute\""},
        {"unterminated-comment.xml", "type=\"comment\""},
        {"unterminated-cdata.xml", "type=\"cdata_section\""},
        {"unterminated-quote.xml", "type=\"start_tag\""},
        {"unterminated-doctype.xml", "type=\"document_type\""},
        {"unterminated-pi.xml", "type=\"processing_instruction\""},
        {"lone-end-tag.xml", "<lone_end_tag tagname=\"b\""},
        {"two-roots.lx3", "<root_has_sibling"},
        {"no-root.xml", "<no_root_element"},
        {"empty.xml", "<no_root_element"},
        {"deep-nesting.xml", "<nesting_too_deep"},
        {"invalid-utf8.xml", "<conversion_loss encoding=\"UTF-8\""},
        {"invalid-utf8-declared.xml", "<conversion_loss encoding=\"UTF-8\""},
        {"overlong-utf8.xml", "<conversion_loss encoding=\"UTF-8\""},
        {"odd-utf16le.xml", "<truncation_error"},
        {"odd-utf16be.xml", "<truncation_error"},
        {"undefined-cp1252.xml", "<conversion_loss encoding=\"windows-1252\""},
        {"unsupported-encoding.xml", "<encoding_unsupported encoding=\"x-iscii-de\""},
    };
    const QDir corpus(testsupport::dataFile(u"xml-broken"_s));
    for (const auto& [name, record] : cases) {
        SCOPED_TRACE(name);
        const QString path = corpus.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::exists(path));
        CXmlDoc doc;
        EXPECT_FALSE(doc.Load(path));
        EXPECT_TRUE(doc.GetResult().contains(QLatin1String(record)))
            << doc.GetResult().toStdString();
        AttributeNode holder(0, 0);
        XmlTreeStore().Load(path, &holder);
        EXPECT_TRUE(holder.children().empty());
    }
}

TEST_F(XmlTextFile, ReferencesThatNameNoCharacterStayAsWritten)
{
    AttributeNode holder(0, 0);
    XmlTreeStore().Load(testsupport::dataFile(u"xml-broken/bad-entities.lx3"_s), &holder);
    ASSERT_EQ(holder.children().size(), 1u);
    AttributeNode& node = *holder.children().front();
    EXPECT_EQ(node.GetAttribute(u"a"_s), u"&#0;&#xD800;&#x110000;&#99999999999999;"_s);
    EXPECT_EQ(node.GetAttribute(u"b"_s), u"&bogus;&AMP;\u00c9\u00e9&;&#x;&#;"_s);
    EXPECT_EQ(node.GetAttribute(u"c"_s), u"&verylongentityname;&amp &"_s);
    EXPECT_EQ(node.GetAttribute(u"<A&bad"_s), u"\U0001F600"_s);
    DeleteNodeTree(&node);
}

} // namespace
