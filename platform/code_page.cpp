#include "platform/code_page.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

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

// Code pages whose iconv name is not simply "CP" + number. Numbers that iconv cannot convert
// (the ISCII, Mac Japanese/Chinese/Arabic and Wang/Teletext pages, ...) are not listed.
struct CodePageName
{
    int codePage;
    const char* iconvName;
};
constexpr CodePageName kIconvNames[] = {
    {154, "PT154"},
    {708, "ASMO-708"},
    {1361, "JOHAB"},
    {kCodePageUtf16Le, "UTF-16LE"},
    {kCodePageUtf16Be, "UTF-16BE"},
    {10000, "MACINTOSH"},
    {10007, "MAC-CYRILLIC"},
    {10017, "MAC-UK"}, // Mac Ukrainian
    {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},
    {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},
    {20106, "DIN_66003"},    // IA5 German
    {20107, "SEN_850200_B"}, // IA5 Swedish
    {20108, "NS_4551-1"},    // IA5 Norwegian
    {20127, "ASCII"},
    {20261, "T.61-8BIT"},
    {20269, "ISO_6937"},
    {20866, "KOI8-R"},
    {20932, "EUC-JP"},
    {20936, "GB2312"},
    {20949, "EUC-KR"},
    {21866, "KOI8-U"},
    {38598, "ISO-8859-8"}, // the logical-order variant has the same characters
    {50220, "ISO-2022-JP"},
    {50221, "ISO-2022-JP"},
    {50222, "ISO-2022-JP"},
    {50225, "ISO-2022-KR"},
    {50227, "ISO-2022-CN"},
    {51932, "EUC-JP"},
    {51936, "EUC-CN"},
    {51949, "EUC-KR"},
    {54936, "GB18030"},
    {65000, "UTF-7"},
    {kCodePageUtf8, "UTF-8"},
};

} // namespace

QByteArray iconvNameOfCodePage(int codePage)
{
    for (const CodePageName& entry : kIconvNames) {
        if (entry.codePage == codePage)
            return entry.iconvName;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    // The IBM/OEM and Windows code pages share their numbers with iconv's CP names.
    if (codePage >= 437 && codePage <= 1258)
        return "CP" + QByteArray::number(codePage);
    return {};
}

int systemAnsiCodePage()
{
    return QLocale::system().language() == QLocale::Chinese ? 936 : 1252;
}

std::optional<QString> decodeFromCodePage(const QByteArray& bytes, int codePage)
{
    // UTF-8 is what nearly every stored file uses: Qt's decoder is many times faster than iconv
    // and just as strict (overlong forms, surrogates and broken sequences are errors).
    if (codePage == kCodePageUtf8) {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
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
    if (codePage == kCodePageUtf8) {
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
    const QByteArray name = iconvNameOfCodePage(codePage);
    if (name.isEmpty())
        return std::nullopt;
    IconvHandle handle = openConverter(name, "UTF-16LE");
    if (!handle)
        return std::nullopt;
    return convert(handle.get(), reinterpret_cast<const char*>(text.utf16()),
                   size_t(text.size()) * 2);
}
