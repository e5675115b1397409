#include "platform/code_page.h"

#include <QLocale>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cerrno>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// Walks UTF-8 bytes strictly (no broken or overlong sequence, no surrogate, nothing past
// U+10FFFF), up to an incomplete sequence at their end. With `Write`, the UTF-16 units go to `out`
// (room for `size` units); without, they are only counted. Returns how many bytes were taken (-1
// for a broken sequence); `units` receives how many UTF-16 units they make.
template<bool Write>
qsizetype walkStrictUtf8(const uchar* in, qsizetype size, char16_t* out, qsizetype& units)
{
    units = 0;
    qsizetype i = 0;
    while (i < size) {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        if constexpr (!Write) {
            // Counting, 64 bytes at a time while all are ASCII.
            while (i + 64 <= size) {
                const auto* block = reinterpret_cast<const __m128i*>(in + i);
                const __m128i any = _mm_or_si128(
                    _mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                    _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
                if (_mm_movemask_epi8(any) != 0)
                    break;
                i += 64;
                units += 64;
            }
        }
        // Stored files are mostly ASCII: 32 bytes at a time up to the first byte with its high
        // bit set. All 32 are widened and written; the units past that byte are written again.
        while (i + 32 <= size) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16));
            if constexpr (Write) {
                auto* target = reinterpret_cast<__m128i*>(out + units);
                _mm_storeu_si128(target, _mm_unpacklo_epi8(low, zero));
                _mm_storeu_si128(target + 1, _mm_unpackhi_epi8(low, zero));
                _mm_storeu_si128(target + 2, _mm_unpacklo_epi8(high, zero));
                _mm_storeu_si128(target + 3, _mm_unpackhi_epi8(high, zero));
            }
            const quint32 nonAscii =
                quint32(_mm_movemask_epi8(low)) | quint32(_mm_movemask_epi8(high)) << 16;
            const int ascii = nonAscii ? std::countr_zero(nonAscii) : 32;
            i += ascii;
            units += ascii;
            if (ascii < 32)
                break;
        }
        if (i >= size)
            break;
#endif
        const uchar lead = in[i];
        if (lead < 0x80) {
            if constexpr (Write)
                out[units] = lead;
            ++units;
            ++i;
            continue;
        }
        // The range of the byte after the lead rules out overlong forms, surrogates and code
        // points past U+10FFFF.
        int length = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        char32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
            codePoint = lead & 0x07;
        } else {
            return -1;
        }
        const qsizetype available = std::min<qsizetype>(length, size - i);
        for (int k = 1; k < available; ++k) {
            const uchar next = in[i + k];
            if (k == 1 ? next < low || next > high : (next & 0xC0) != 0x80)
                return -1;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (available < length)
            break; // the rest of the character comes with the next piece
        i += length;
        if (codePoint >= 0x10000) {
            if constexpr (Write) {
                out[units] = QChar::highSurrogate(codePoint);
                out[units + 1] = QChar::lowSurrogate(codePoint);
            }
            units += 2;
        } else {
            if constexpr (Write)
                out[units] = char16_t(codePoint);
            ++units;
        }
    }
    return i;
}

const uchar* bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const uchar*>(bytes.data());
}

} // namespace

qsizetype appendStrictUtf8(QByteArrayView bytes, QString& text)
{
    const qsizetype before = text.size();
    // Never more UTF-16 units than bytes.
    text.resize(before + bytes.size());
    qsizetype units = 0;
    const qsizetype taken = walkStrictUtf8<true>(
        bytesOf(bytes), bytes.size(), reinterpret_cast<char16_t*>(text.data()) + before, units);
    text.truncate(taken < 0 ? before : before + units);
    return taken;
}

qsizetype decodeStrictUtf8(QByteArrayView bytes, char16_t* out)
{
    qsizetype units = 0;
    const qsizetype taken = walkStrictUtf8<true>(bytesOf(bytes), bytes.size(), out, units);
    return taken == bytes.size() ? units : -1;
}

qsizetype strictUtf8Prefix(QByteArrayView bytes, qsizetype& units)
{
    return walkStrictUtf8<false>(bytesOf(bytes), bytes.size(), nullptr, units);
}

qsizetype strictUtf8Length(QByteArrayView bytes)
{
    qsizetype units = 0;
    return strictUtf8Prefix(bytes, units) == bytes.size() ? units : -1;
}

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

std::optional<QString> decodeFromCodePage(QByteArrayView bytes, int codePage)
{
    // UTF-8 is what nearly every stored file uses: decoded here, many times faster than iconv
    // and just as strict.
    if (codePage == kCodePageUtf8) {
        QString text;
        text.reserve(bytes.size());
        if (appendStrictUtf8(bytes, text) != bytes.size())
            return std::nullopt;
        // Text of many multi-byte characters gives back the room it did not use.
        if (text.size() < bytes.size() / 4 * 3)
            text.squeeze();
        return text;
    }
    return LegacyDecoder(codePage).decode(bytes);
}

LegacyDecoder::LegacyDecoder(int codePage)
{
    const QByteArray name = iconvNameOfCodePage(codePage);
    if (!name.isEmpty())
        m_converter = openConverter("UTF-16LE", name).release();
}

LegacyDecoder::~LegacyDecoder()
{
    if (m_converter)
        iconv_close(static_cast<iconv_t>(m_converter));
}

std::optional<QString> LegacyDecoder::decode(QByteArrayView bytes)
{
    if (!m_converter)
        return std::nullopt;
    const auto handle = static_cast<iconv_t>(m_converter);
    // A piece that failed part-way may have left the converter inside a character.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    const auto utf16 = convert(handle, bytes.constData(), size_t(bytes.size()));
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
