#include "xml/xml_text_file.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "xml/xml_byte_order_mark.h"
#include "xml/xml_encoding_names.h"
#include "xml/xml_input_file.h"
#include "xml/xml_result_log.h"
#include "xml/xml_tokenizer.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr int kDetectionPrefixBytes = 1024;
const char kUtf8Mark[] = "\xEF\xBB\xBF";

// Drops every zero unit (a 0 byte, or a 0 UTF-16 unit) of data[0, size) in place; returns how
// many were dropped and leaves the new size in `size`.
qsizetype removeZeroUnits(char* data, qsizetype& size, int unitSize)
{
    if (unitSize == 1 && std::memchr(data, 0, size_t(size)) == nullptr)
        return 0;
    qsizetype kept = 0;
    for (qsizetype i = 0; i + unitSize <= size; i += unitSize) {
        const bool zero = data[i] == 0 && (unitSize == 1 || data[i + 1] == 0);
        if (zero)
            continue;
        if (kept != i)
            std::memmove(data + kept, data + i, size_t(unitSize));
        kept += unitSize;
    }
    const qsizetype removed = (size - kept) / unitSize;
    size = kept;
    return removed;
}

QString utf16Text(QByteArrayView bytes, bool bigEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i, in += 2)
        out[i] = bigEndian ? char16_t(in[0] << 8 | in[1]) : char16_t(in[1] << 8 | in[0]);
    return text;
}

QByteArray utf16Bytes(QStringView text, bool bigEndian)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = uchar(bigEndian ? u >> 8 : u & 0xFF);
        *out++ = uchar(bigEndian ? u & 0xFF : u >> 8);
    }
    return bytes;
}

// The code page to convert a declared encoding with.
int codePageForConversion(const QString& encoding)
{
    const int codePage = codePageOfEncodingName(encoding);
    switch (codePage) {
    case 0:
        return systemAnsiCodePage();
    case kCodePageUtf16Le:
    case kCodePageUtf16Be:
        // A UTF-16 text without a byte order mark cannot have been recognised: the bytes are
        // single-byte text that only claims to be UTF-16.
        return kCodePageUtf8;
    case kCodePageUtf32Named:
        return encoding.startsWith(u"UTF-32BE") ? 12001 : 12000;
    default:
        return codePage;
    }
}

QString nameOfCodePage(int codePage)
{
    return QStringLiteral("cp%1").arg(codePage);
}

// What the first bytes of a file say of its encoding.
struct DetectedEncoding
{
    QString name;  // empty: nothing is said, the bytes decide
    int flags = 0; // the byte order mark found
    int markLength = 0;

    bool isUtf16() const { return flags & (kXmlFlagUtf16Le | kXmlFlagUtf16Be); }
};

DetectedEncoding detectEncoding(QByteArrayView head)
{
    if (head.startsWith(kUtf8Mark))
        return {QStringLiteral("UTF-8"), kXmlFlagUtf8Bom, 3};
    if (head.startsWith("\xFF\xFE"))
        return {QStringLiteral("UTF-16LE"), kXmlFlagUtf16Le, 2};
    if (head.startsWith("\xFE\xFF"))
        return {QStringLiteral("UTF-16BE"), kXmlFlagUtf16Be, 2};
    DetectedEncoding detected;
    detected.name = declaredXmlEncoding(
        QString::fromUtf8(head.first(std::min<qsizetype>(head.size(), kDetectionPrefixBytes))));
    // Undeclared text that begins with markup is UTF-8, as every file the system writes is.
    if (detected.name.isEmpty() && head.startsWith('<'))
        detected.name = QStringLiteral("UTF-8");
    return detected;
}

// What is learnt of a file's bytes while they are read, each piece while it is still in the
// cache: whether any byte is zero, and how far the bytes are strict UTF-8. Settling the bytes then
// needs no pass of its own over them. A file read in two halves has the checks of each half, and
// the bytes where they meet are checked once both are read.
struct ByteChecks
{
    void look(QByteArrayView readSoFar)
    {
        if (!zero) {
            const QByteArrayView piece = readSoFar.sliced(lookedAt);
            zero = std::memchr(piece.data(), 0, size_t(piece.size())) != nullptr;
        }
        if (lookedAt == 0 && mayStartMidCharacter) {
            // Its first character may have begun in the other half.
            while (utf8Taken < std::min<qsizetype>(readSoFar.size(), 3) &&
                   (uchar(readSoFar[utf8Taken]) & 0xC0) == 0x80)
                ++utf8Taken;
            utf8Skipped = utf8Taken;
        }
        lookedAt = readSoFar.size();
        if (utf8Taken >= 0) {
            qsizetype units = 0;
            const qsizetype taken = strictUtf8Prefix(readSoFar.sliced(utf8Taken), units);
            utf8Taken = taken < 0 ? -1 : utf8Taken + taken;
            utf8Units += units;
        }
    }
    // The UTF-16 length of the bytes when they are strict UTF-8 as a whole, -1 when they are not.
    qsizetype utf8Length() const { return utf8Taken == lookedAt ? utf8Units : -1; }

    // The checks of `bytes`, read as two halves that meet at `secondStart`.
    static ByteChecks joined(const ByteChecks& first, const ByteChecks& second,
                             QByteArrayView bytes, qsizetype secondStart)
    {
        ByteChecks whole;
        whole.lookedAt = first.lookedAt + second.lookedAt;
        whole.zero = first.zero || second.zero;
        whole.utf8Taken = -1;
        if (first.utf8Taken < 0 || second.utf8Length() < 0)
            return whole;
        // From the incomplete character the first half ends with to the first one that the
        // second half checked.
        const qsizetype seam = strictUtf8Length(
            bytes.sliced(first.utf8Taken, secondStart + second.utf8Skipped - first.utf8Taken));
        if (seam >= 0) {
            whole.utf8Taken = whole.lookedAt;
            whole.utf8Units = first.utf8Units + seam + second.utf8Units;
        }
        return whole;
    }

    bool mayStartMidCharacter = false; // the second half of a file
    qsizetype lookedAt = 0;
    bool zero = false;
    qsizetype utf8Taken = 0; // -1 after a broken sequence
    // The continuation bytes a second half begins with, of a character begun in the first half:
    // they are checked with it, at the seam.
    qsizetype utf8Skipped = 0;
    qsizetype utf8Units = 0;
};

bool settle(int& flags, XmlFileBytes bytes, XmlFileText& content, XmlResultLog& log,
            const ByteChecks* checks)
{
    content = {};
    // Looked at and moved as char, which may stand for the char8_t bytes.
    char* data = reinterpret_cast<char*>(bytes.data.get());
    qsizetype size = bytes.size;
    const DetectedEncoding said = detectEncoding(QByteArrayView(data, size));
    flags = (flags & ~kXmlByteOrderMarkFlags) | said.flags;
    QString encoding = said.name;
    if (said.markLength > 0) {
        log.add("bom", {{"encoding", encoding}});
        data += said.markLength;
        size -= said.markLength;
    }
    const bool utf16 = said.isUtf16();
    const int unitSize = utf16 ? 2 : 1;
    if (size % unitSize != 0) {
        log.add("truncation_error", {{"length", size}});
        return false;
    }
    const qsizetype removed = checks && !checks->zero ? 0 : removeZeroUnits(data, size, unitSize);
    const QByteArrayView view(data, size);

    if (utf16) {
        log.add("read", {{"encoding", encoding}, {"length", size / 2}});
        if (removed > 0)
            log.add("nulls_removed", {{"count", removed}});
        const bool bigEndian = flags & kXmlFlagUtf16Be;
        content.text = utf16Text(view, bigEndian);
        if (bigEndian)
            log.add("endian_swap");
        return true;
    }

    // UTF-8 when it is declared (or assumed), or when nothing is declared and the bytes are
    // valid UTF-8; else the declared code page, or the legacy one.
    const bool detected = encoding.isEmpty();
    const bool declaredUtf8 = !detected && codePageForConversion(encoding) == kCodePageUtf8;
    qsizetype utf8Length = -1;
    if ((detected || declaredUtf8) && checks && !checks->zero) {
        utf8Length = checks->utf8Length();
        // The byte order mark was checked as one character of the text.
        if (utf8Length > 0 && said.markLength > 0)
            --utf8Length;
    } else if (detected || declaredUtf8) {
        utf8Length = strictUtf8Length(view);
    }
    if (detected)
        encoding = utf8Length >= 0 ? QStringLiteral("UTF-8") : nameOfCodePage(systemAnsiCodePage());
    log.add("read", {{"encoding", encoding}, {"length", size}});
    if (removed > 0)
        log.add("nulls_removed", {{"count", removed}});
    if (detected)
        log.add("utf8_detection", {{"encoding", encoding}});
    if (declaredUtf8 && utf8Length < 0) {
        log.add("conversion_loss", {{"encoding", encoding}});
        return false;
    }
    if (utf8Length >= 0) {
        content.isUtf8 = true;
        content.utf8 = {reinterpret_cast<const char8_t*>(data), size_t(size)};
        content.utf8Bytes = std::move(bytes);
        log.add("converted_to", {{"encoding", QStringLiteral("UTF-16")}, {"length", utf8Length}});
        return true;
    }

    const int codePage = detected ? systemAnsiCodePage() : codePageForConversion(encoding);
    if (iconvNameOfCodePage(codePage).isEmpty()) {
        log.add("encoding_unsupported", {{"encoding", encoding}});
        return false;
    }
    std::optional<QString> decoded = decodeFromCodePage(view, codePage);
    if (!decoded) {
        log.add("conversion_loss", {{"encoding", encoding}});
        return false;
    }
    content.text = std::move(*decoded);
    log.add("converted_to",
            {{"encoding", QStringLiteral("UTF-16")}, {"length", content.text.size()}});
    return true;
}

// True when the reader takes `bytes` for `text` again. The reader learns a file's encoding from
// its first bytes, so an encoding that writes the declaration itself in other bytes (UTF-7 writes
// "<" as "+ADw-", EBCDIC as 0x4C) or that the reader takes for another (UTF-32 without a mark)
// would leave a file that cannot be read back.
bool readsBackAs(QByteArrayView bytes, const QString& text)
{
    int flags = 0;
    QString readBack;
    XmlResultLog ignored;
    return decodeXmlText(flags, bytes, readBack, ignored) && readBack == text;
}

} // namespace

bool readXmlFileText(int& flags, XmlFileText& content, const QString& path, XmlResultLog& log,
                     qint64 largest)
{
    content = {};
    XmlInputFile file(path, largest, log);
    if (!file.isOpen())
        return false;
    XmlFileBytes bytes;
    ByteChecks halves[2];
    halves[1].mayStartMidCharacter = true;
    if (!file.readAll(bytes,
                      [&halves](int half, QByteArrayView soFar) { halves[half].look(soFar); }))
        return false;
    const qsizetype secondStart = file.secondHalfStart();
    const ByteChecks checks =
        secondStart < bytes.size
            ? ByteChecks::joined(
                  halves[0], halves[1],
                  QByteArrayView(reinterpret_cast<const char*>(bytes.data.get()), bytes.size),
                  secondStart)
            : halves[0];
    return settle(flags, std::move(bytes), content, log, &checks);
}

bool settleXmlFileText(int& flags, XmlFileBytes bytes, XmlFileText& content, XmlResultLog& log)
{
    return settle(flags, std::move(bytes), content, log, nullptr);
}

QString XmlFileText::toUtf16() &&
{
    if (!isUtf8)
        return std::move(text);
    // The bytes were checked when the file was read: this cannot fail.
    const QByteArrayView bytes(reinterpret_cast<const char*>(utf8.data()), qsizetype(utf8.size()));
    QString decoded = decodeFromCodePage(bytes, kCodePageUtf8).value_or(QString());
    *this = {};
    return decoded;
}

bool readXmlTextFile(int& flags, QString& text, const QString& path, XmlResultLog& log,
                     qint64 largest)
{
    XmlFileText content;
    const bool read = readXmlFileText(flags, content, path, log, largest);
    text = std::move(content).toUtf16();
    return read;
}

bool decodeXmlText(int& flags, QByteArrayView bytes, QString& text, XmlResultLog& log)
{
    XmlFileBytes copy{std::make_unique_for_overwrite<char8_t[]>(size_t(bytes.size())),
                      bytes.size()};
    std::copy_n(bytes.data(), bytes.size(), reinterpret_cast<char*>(copy.data.get()));
    XmlFileText content;
    const bool decoded = settleXmlFileText(flags, std::move(copy), content, log);
    text = std::move(content).toUtf16();
    return decoded;
}

bool writeXmlTextFile(int& flags, const QString& text, const QString& path, XmlResultLog& log)
{
    // A byte order mark decides the encoding, as it does when the file is read back.
    QString encoding;
    int codePage = kCodePageUtf8;
    if (flags & kXmlFlagUtf8Bom) {
        encoding = QStringLiteral("UTF-8");
    } else if (flags & kXmlFlagUtf16Le) {
        encoding = QStringLiteral("UTF-16LE");
        codePage = kCodePageUtf16Le;
    } else if (flags & kXmlFlagUtf16Be) {
        encoding = QStringLiteral("UTF-16BE");
        codePage = kCodePageUtf16Be;
    } else {
        encoding = declaredXmlEncoding(text);
        if (encoding.isEmpty())
            encoding = QStringLiteral("UTF-8");
        codePage = codePageOfEncodingName(encoding);
        // A UTF-16 text gets its mark: without one it could not be read back.
        if (codePage == kCodePageUtf16Le)
            flags |= kXmlFlagUtf16Le;
        else if (codePage == kCodePageUtf16Be)
            flags |= kXmlFlagUtf16Be;
        else if (codePage == kCodePageUtf32Named)
            codePage = encoding.startsWith(u"UTF-32BE") ? 12001 : 12000;
        else if (codePage == 0)
            codePage = systemAnsiCodePage();
    }

    QByteArray bytes;
    if (flags & kXmlByteOrderMarkFlags)
        log.add("bom", {{"encoding", encoding}});
    if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
        const bool bigEndian = codePage == kCodePageUtf16Be;
        bytes = (bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) +
                utf16Bytes(text, bigEndian);
        if (bigEndian)
            log.add("endian_swap");
    } else {
        if (iconvNameOfCodePage(codePage).isEmpty()) {
            log.add("encoding_unsupported", {{"encoding", encoding}});
            return false;
        }
        log.add("converted_from",
                {{"encoding", QStringLiteral("UTF-16")}, {"length", text.size()}});
        std::optional<QByteArray> encoded = encodeToCodePage(text, codePage);
        if (!encoded) {
            log.add("conversion_loss", {{"encoding", encoding}});
            return false;
        }
        bytes = (flags & kXmlFlagUtf8Bom) ? kUtf8Mark + *encoded : std::move(*encoded);
        if (codePage != kCodePageUtf8 && !readsBackAs(bytes, text)) {
            log.add("encoding_unreadable", {{"encoding", encoding}});
            return false;
        }
    }
    const FileWriteResult written = writeFileAtomically(path, bytes);
    if (!written) {
        log.add("file_error", {{"msg", written.error.left(100)}});
        log.setWriteError(written.error);
        return false;
    }
    log.add("write", {{"encoding", encoding}, {"length", bytes.size()}});
    return true;
}

QString declaredXmlEncoding(QStringView text)
{
    XmlTokenizer tokenizer(text);
    for (XmlToken token = tokenizer.next(); token.kind != XmlTokenKind::End && !token.unterminated;
         token = tokenizer.next()) {
        const QStringView name =
            text.sliced(token.start + (token.kind == XmlTokenKind::ProcessingInstruction ? 2 : 1),
                        token.nameLength);
        auto attribute = [&](QStringView wanted) -> std::optional<QString> {
            XmlAttributeScanner scanner(text, token.start, token.end());
            XmlAttributeSpan span;
            while (scanner.next(span)) {
                if (text.sliced(span.nameStart, span.nameLength) == wanted)
                    return text.sliced(span.valueStart, span.valueLength).toString();
            }
            return std::nullopt;
        };
        switch (token.kind) {
        case XmlTokenKind::ProcessingInstruction:
            if (name == u"xml")
                return attribute(u"encoding").value_or(QString());
            break;
        case XmlTokenKind::StartTag:
        case XmlTokenKind::EmptyElementTag:
            if (name == u"html" || name == u"head")
                break;
            if (name != u"meta")
                return {};
            if (attribute(u"http-equiv") == QStringLiteral("Content-Type")) {
                // content="text/html; charset=gb2312"
                const QString content = attribute(u"content").value_or(QString());
                const qsizetype charset = content.indexOf(QLatin1String("charset"));
                const qsizetype equals = charset < 0 ? -1 : content.indexOf(u'=', charset + 7);
                if (equals >= 0) {
                    const QString value = content.mid(equals + 1).section(u';', 0, 0).trimmed();
                    if (!value.isEmpty())
                        return value;
                }
            }
            break;
        case XmlTokenKind::EndTag:
            return {};
        default:
            break;
        }
    }
    return {};
}
