#include "xml/xml_utf8_writer.h"

#include "xml/xml_buffer_pages.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isEscaped(char16_t c, XmlEscapeMode mode)
{
    return c == u'&' || c == u'<' || c == u'>' ||
           (mode == XmlEscapeMode::Attribute && (c == u'"' || c == u'\''));
}

// Writes the units at the start of units[0, size) that are ASCII and not escaped in `mode` as
// bytes at `out`, and returns how many they are. `out` has room for size + 8 bytes. Stored
// values are mostly plain ASCII (the pictures' digits): eight units at a time.
qsizetype copyPlainAscii(const char16_t* units, qsizetype size, XmlEscapeMode mode, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i nonAsciiBits = _mm_set1_epi16(short(0xFF80));
    const auto is = [](__m128i v, char16_t c) {
        return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c)));
    };
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        // All ones where a unit is ASCII.
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, nonAsciiBits), zero);
        __m128i stop = _mm_or_si128(_mm_or_si128(is(v, u'&'), is(v, u'<')), is(v, u'>'));
        if (mode == XmlEscapeMode::Attribute)
            stop = _mm_or_si128(stop, _mm_or_si128(is(v, u'"'), is(v, u'\'')));
        stop = _mm_or_si128(stop, _mm_andnot_si128(ascii, _mm_set1_epi16(-1)));
        // Written whole: the bytes past a stop are written over or left out.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
        if (const int mask = _mm_movemask_epi8(stop))
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    for (; i < size; ++i) {
        const char16_t c = units[i];
        if (c >= 0x80 || isEscaped(c, mode))
            break;
        out[i] = char(c);
    }
    return i;
}

} // namespace

void XmlUtf8Writer::grow(qsizetype count)
{
    // The array's own growth decides the room; all of it is taken at once.
    const qsizetype before = m_bytes.size();
    m_bytes.resize(m_used + count);
    m_bytes.resize(m_bytes.capacity());
    mapBufferPages(m_bytes.data() + before, m_bytes.size() - before);
}

void XmlUtf8Writer::appendNumber(int value)
{
    char* out = room(12);
    m_used += std::to_chars(out, out + 12, value).ptr - out;
}

void XmlUtf8Writer::append(QStringView text)
{
    if (text.isEmpty())
        return;
    char* out = room(m_encoder.requiredSpace(text.size()));
    m_used += m_encoder.appendToBuffer(out, text) - out;
}

void XmlUtf8Writer::appendEscaped(QStringView text, XmlEscapeMode mode)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        const qsizetype plain = copyPlainAscii(units + at, size - at, mode, room(size - at + 8));
        m_used += plain;
        at += plain;
        if (at == size)
            return;
        if (units[at] < 0x80) {
            appendAscii(xmlReferenceOf(QChar(units[at])));
            ++at;
            continue;
        }
        // Characters outside ASCII go to the encoder a run at a time, so that a surrogate pair
        // is never split.
        qsizetype end = at + 1;
        while (end < size && units[end] >= 0x80)
            ++end;
        append(text.sliced(at, end - at));
        at = end;
    }
}

QByteArray XmlUtf8Writer::takeBytes()
{
    m_bytes.truncate(m_used);
    m_used = 0;
    return std::exchange(m_bytes, QByteArray());
}
