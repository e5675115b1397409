#pragma once

// Lexical scanning of XML text: one node (tag, text run, comment, ...) per call, and the
// attributes inside a tag. Offsets are code units into the scanned text.
//
// The scan reads UTF-16 text (char16_t: the text of a CXmlDoc) and UTF-8 bytes (char8_t: a
// project file read straight into the attribute tree) alike. Everything it looks for is ASCII,
// and every unit of a character outside ASCII is 0x80 or more in both encodings, so both give the
// same tokens at the same characters.

#include "xml/xml_units.h"

#include <QString>
#include <QStringView>

#include <bit>
#include <concepts>
#include <optional>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class XmlResultLog;

enum class XmlTokenKind : quint8 {
    End,                   // no text left
    Text,                  // characters up to the next '<'
    StartTag,              // <name ...>
    EmptyElementTag,       // <name .../>
    EndTag,                // </name>
    ProcessingInstruction, // <?target ...?>
    Comment,               // <!-- ... -->
    CDataSection,          // <![CDATA[ ... ]]>
    DocumentType,          // <!DOCTYPE ...>
    BadMarkup,             // a '<' that begins no markup; the scan goes on right after it
};

struct XmlToken
{
    XmlTokenKind kind = XmlTokenKind::End;
    int start = 0;
    int length = 0;
    // Tags and processing instructions: the length of the name after "<", "</" or "<?".
    int nameLength = 0;
    // The text ended inside the construct.
    bool unterminated = false;

    int end() const { return start + length; }
    bool isStartOfElement() const
    {
        return kind == XmlTokenKind::StartTag || kind == XmlTokenKind::EmptyElementTag;
    }
};

template<typename Unit> class BasicXmlTokenizer
{
public:
    // Markup errors are added to `log` when one is given.
    explicit BasicXmlTokenizer(XmlUnits<Unit> text, int position = 0, XmlResultLog* log = nullptr)
        : m_text(text)
        , m_position(position)
        , m_log(log)
    {}
    // UTF-16 text. (A template, so that the UTF-8 tokenizer, which has no such constructor, can
    // be instantiated whole.)
    template<std::same_as<char16_t> U = Unit>
    explicit BasicXmlTokenizer(QStringView text, int position = 0, XmlResultLog* log = nullptr)
        : BasicXmlTokenizer(xmlUnits(text), position, log)
    {}

    XmlToken next();
    int position() const { return m_position; }

private:
    XmlToken scanTag(int start);
    XmlToken scanEndTag(int start);
    XmlToken scanExclamation(int start);
    XmlToken scanDocumentType(int start);
    XmlToken scanUntil(XmlTokenKind kind, int start, int searchFrom, std::string_view terminator,
                       const char* unterminatedType);
    XmlToken badMarkup(int start, const char* record);
    XmlToken unterminated(XmlTokenKind kind, int start, int nameLength, const char* type);
    // The position after the quoted string that opens at `quote`, or -1 when it never closes.
    int skipQuoted(int quote) const;
    // The position of the '>' that ends a tag, quoted strings skipped; -1 when the text ends first.
    int findTagEnd(int from) const;

    XmlUnits<Unit> m_text;
    int m_position;
    XmlResultLog* m_log;
};

using XmlTokenizer = BasicXmlTokenizer<char16_t>;

inline bool isXmlWhitespace(char16_t u)
{
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n';
}

// A start tag begins with a letter, ':', '_' or any character above 'z'.
inline bool isXmlNameStart(char16_t u)
{
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u':' || u == u'_' ||
           u > u'z';
}
// Names and other tokens inside tags end at whitespace or one of ! " ' / ; < = > ? \ .
inline bool isXmlNameDelimiter(char16_t u)
{
    constexpr quint64 kDelimiters = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n' |
                                    1ull << '!' | 1ull << '"' | 1ull << '\'' | 1ull << '/' |
                                    1ull << ';' | 1ull << '<' | 1ull << '=' | 1ull << '>' |
                                    1ull << '?';
    return u < 64 ? (kDelimiters >> u) & 1 : u == u'\\';
}
// The length of the name that begins at text[from].
template<typename Unit> int xmlNameLength(XmlUnits<Unit> text, int from)
{
    int end = from;
    const int size = int(text.size());
#if defined(__SSE2__)
    // Every delimiter but '\' is below 0x40: sixteen bytes at a time, the units below 0x40 (digits
    // and '-', '.', ':' among them) and the backslashes are picked out and checked one by one.
    constexpr int kStep = 16 / sizeof(Unit);
    const __m128i zero = _mm_setzero_si128();
    while (end + kStep <= size) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + end));
        __m128i candidates;
        if constexpr (sizeof(Unit) == 1) {
            candidates =
                _mm_or_si128(_mm_cmpeq_epi8(_mm_subs_epu8(units, _mm_set1_epi8(0x3F)), zero),
                             _mm_cmpeq_epi8(units, _mm_set1_epi8('\\')));
        } else {
            candidates =
                _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x3F)), zero),
                             _mm_cmpeq_epi16(units, _mm_set1_epi16('\\')));
        }
        for (unsigned mask = unsigned(_mm_movemask_epi8(candidates)); mask != 0; mask &= mask - 1) {
            const int at = end + std::countr_zero(mask) / int(sizeof(Unit));
            if (isXmlNameDelimiter(text[at]))
                return at - from;
            if constexpr (sizeof(Unit) == 2)
                mask &= mask - 1; // the unit's second bit
        }
        end += kStep;
    }
#endif
    while (end < size && !isXmlNameDelimiter(text[end]))
        ++end;
    return end - from;
}
inline int xmlNameLength(QStringView text, int from)
{
    return xmlNameLength(xmlUnits(text), from);
}
bool isXmlWhitespaceOnly(QStringView text);

// The position of the quote that closes the string opened by text[quote]; -1 when there is none.
template<typename Unit> qsizetype closingQuote(XmlUnits<Unit> text, qsizetype quote)
{
    const qsizetype close = text[quote] == u'"' ? findFirstOf<u'"'>(text, quote + 1)
                                                : findFirstOf<u'\''>(text, quote + 1);
    return close == qsizetype(text.size()) ? -1 : close;
}

// A name that an attribute scan reads back whole: not empty, no delimiter in it.
bool isXmlAttributeName(QStringView name);

// One attribute of a start tag or processing instruction.
struct XmlAttributeSpan
{
    int nameStart = 0;
    int nameLength = 0;
    int valueStart = 0; // the value without its quotes
    int valueLength = 0;
    // What an edit of the value replaces: the value with its quotes, or the empty place after the
    // name when the attribute has no value.
    int replaceStart = 0;
    int replaceEnd = 0;
    bool hasValue = false; // the name is followed by '='
};

// Walks the attributes of the tag text[tagStart, tagEnd) (the whole tag, '<' and '>' included).
template<typename Unit> class BasicXmlAttributeScanner
{
public:
    BasicXmlAttributeScanner(XmlUnits<Unit> text, int tagStart, int tagEnd);
    template<std::same_as<char16_t> U = Unit>
    BasicXmlAttributeScanner(QStringView text, int tagStart, int tagEnd)
        : BasicXmlAttributeScanner(xmlUnits(text), tagStart, tagEnd)
    {}

    bool next(XmlAttributeSpan& attribute);
    // Where a new attribute goes: right after the last attribute, or after the tag name.
    int insertPosition() const { return m_insertPosition; }

private:
    XmlUnits<Unit> m_text;
    int m_position;
    int m_limit;
    int m_insertPosition;
};

using XmlAttributeScanner = BasicXmlAttributeScanner<char16_t>;

// The raw value of the first attribute called `name` of the tag text[tagStart, tagEnd).
template<typename Unit>
std::optional<XmlUnits<Unit>> findXmlAttributeValue(XmlUnits<Unit> text, int tagStart, int tagEnd,
                                                    XmlUnits<Unit> name)
{
    BasicXmlAttributeScanner<Unit> scanner(text, tagStart, tagEnd);
    XmlAttributeSpan attribute;
    while (scanner.next(attribute)) {
        if (text.substr(size_t(attribute.nameStart), size_t(attribute.nameLength)) == name)
            return text.substr(size_t(attribute.valueStart), size_t(attribute.valueLength));
    }
    return std::nullopt;
}
