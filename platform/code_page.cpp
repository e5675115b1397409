#include "platform/code_page.h"

#include <QLocale>

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

struct IconvCloser
{
    void operator()(iconv_t handle) const { iconv_close(handle); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

IconvHandle openConverter(const QByteArray& to, const QByteArray& from)
{
    iconv_t handle = iconv_open(to.constData(), from.constData());
    if (handle == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(handle);
}

// Runs the whole input through iconv; nullopt when any byte sequence is invalid, incomplete or
// has no equivalent in the target encoding.
std::optional<QByteArray> convert(iconv_t handle, const char* input, size_t inputLength)
{
    QByteArray output;
    output.resize(qsizetype(inputLength) * 4 + 16);
    char* in = const_cast<char*>(input);
    size_t inLeft = inputLength;
    char* out = output.data();
    size_t outLeft = size_t(output.size());
    while (inLeft > 0) {
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != size_t(-1))
            continue;
        if (errno != E2BIG)
            return std::nullopt;
        const qsizetype used = out - output.data();
        output.resize(output.size() * 2);
        out = output.data() + used;
        outLeft = size_t(output.size() - used);
    }
    // Flush any shift state of stateful encodings.
    if (iconv(handle, nullptr, nullptr, &out, &outLeft) == size_t(-1))
        return std::nullopt;
    output.resize(out - output.data());
    return output;
}

} // namespace

QByteArray iconvNameOfCodePage(int codePage)
{
    switch (codePage) {
    case kCodePageUtf8: return "UTF-8";
    case kCodePageUtf16Le: return "UTF-16LE";
    case kCodePageUtf16Be: return "UTF-16BE";
    case 12000: return "UTF-32LE";
    case 12001: return "UTF-32BE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 54936: return "GB18030";
    case 52936: return "HZ-GB-2312";
    case 51932: return "EUC-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    case 50220:
    case 50221:
    case 50222: return "ISO-2022-JP";
    case 50225: return "ISO-2022-KR";
    case 10000: return "MACINTOSH";
    case 1361: return "JOHAB";
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    // The IBM/OEM and Windows code pages share their numbers with iconv's CP names.
    if ((codePage >= 437 && codePage <= 1258) || codePage == 20932)
        return "CP" + QByteArray::number(codePage);
    return {};
}

int systemAnsiCodePage()
{
    return QLocale::system().language() == QLocale::Chinese ? 936 : 1252;
}

std::optional<QString> decodeFromCodePage(const QByteArray& bytes, int codePage)
{
    const QByteArray name = iconvNameOfCodePage(codePage);
    if (name.isEmpty())
        return std::nullopt;
    IconvHandle handle = openConverter("UTF-16LE", name);
    if (!handle)
        return std::nullopt;
    const auto utf16 = convert(handle.get(), bytes.constData(), size_t(bytes.size()));
    if (!utf16)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(utf16->constData()), utf16->size() / 2);
}

std::optional<QByteArray> encodeToCodePage(QStringView text, int codePage)
{
    const QByteArray name = iconvNameOfCodePage(codePage);
    if (name.isEmpty())
        return std::nullopt;
    IconvHandle handle = openConverter(name, "UTF-16LE");
    if (!handle)
        return std::nullopt;
    return convert(handle.get(), reinterpret_cast<const char*>(text.utf16()),
                   size_t(text.size()) * 2);
}
