#pragma once

// The text an XML scan reads, as a view of its code units: UTF-16 (char16_t, the text of a
// CXmlDoc) or UTF-8 (char8_t, a project file read straight into the attribute tree); and the
// search for ASCII characters in it that the tokenizer, the escaping and the entity decoding share.

#include <QString>
#include <QStringView>

#include <bit>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The text being scanned, in its code units.
template<typename Unit> using XmlUnits = std::basic_string_view<Unit>;

inline XmlUnits<char16_t> xmlUnits(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
}

// The UTF-16 text of `units`, every character kept; UTF-8 units must be valid UTF-8.
inline QString xmlString(XmlUnits<char16_t> units)
{
    return QStringView(units).toString();
}
QString xmlString(XmlUnits<char8_t> units);

// The position of the first of the characters `Cs` in text[from, size); text.size() when there
// is none. Sixteen bytes at a time: the long values of project files are mostly plain text.
template<char16_t... Cs, typename Unit>
qsizetype findFirstOf(XmlUnits<Unit> text, qsizetype from = 0)
{
    const Unit* data = text.data();
    const qsizetype size = qsizetype(text.size());
    qsizetype i = from;
    if constexpr (sizeof(Unit) == 1 && sizeof...(Cs) == 1) {
        // The C library's search is faster still for one byte.
        const void* found =
            i < size ? std::memchr(data + i, int(Cs...), size_t(size - i)) : nullptr;
        return found ? static_cast<const Unit*>(found) - data : size;
    }
#if defined(__SSE2__)
    constexpr qsizetype kStep = 16 / sizeof(Unit);
    for (; i + kStep <= size; i += kStep) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i hits = _mm_setzero_si128();
        if constexpr (sizeof(Unit) == 1)
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(units, _mm_set1_epi8(char(Cs))))), ...);
        else
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, _mm_set1_epi16(short(Cs))))), ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::countr_zero(unsigned(mask)) / qsizetype(sizeof(Unit));
    }
#endif
    for (; i < size; ++i) {
        if (((data[i] == Cs) || ...))
            return i;
    }
    return size;
}
template<char16_t... Cs> qsizetype findFirstOf(QStringView text, qsizetype from = 0)
{
    return findFirstOf<Cs...>(xmlUnits(text), from);
}
