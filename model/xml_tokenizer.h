#pragma once

// Lexical scanning of XML text: one node (tag, text run, comment, ...) per call, and the
// attributes inside a tag. Offsets are UTF-16 code units into the scanned text.

#include <QStringView>

#include <bit>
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

class XmlTokenizer
{
public:
    // Markup errors are added to `log` when one is given.
    explicit XmlTokenizer(QStringView text, int position = 0, XmlResultLog* log = nullptr)
        : m_text(text)
        , m_position(position)
        , m_log(log)
    {}

    XmlToken next();
    int position() const { return m_position; }

private:
    XmlToken scanTag(int start);
    XmlToken scanEndTag(int start);
    XmlToken scanExclamation(int start);
    XmlToken scanDocumentType(int start);
    XmlToken scanUntil(XmlTokenKind kind, int start, int searchFrom, QStringView terminator,
                       const char* unterminatedType);
    XmlToken badMarkup(int start, const char* record);
    XmlToken unterminated(XmlTokenKind kind, int start, int nameLength, const char* type);
    // The position after the quoted string that opens at `quote`, or -1 when it never closes.
    int skipQuoted(int quote) const;
    // The position of the '>' that ends a tag, quoted strings skipped; -1 when the text ends first.
    int findTagEnd(int from) const;

    QStringView m_text;
    int m_position;
    XmlResultLog* m_log;
};

inline bool isXmlWhitespace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n';
}

// A start tag begins with a letter, ':', '_' or any character above 'z'.
bool isXmlNameStart(QChar c);
// Names and other tokens inside tags end at whitespace or one of ! " ' / ; < = > ? \ .
inline bool isXmlNameDelimiter(QChar c)
{
    constexpr quint64 kDelimiters = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n' |
                                    1ull << '!' | 1ull << '"' | 1ull << '\'' | 1ull << '/' |
                                    1ull << ';' | 1ull << '<' | 1ull << '=' | 1ull << '>' |
                                    1ull << '?';
    const char16_t u = c.unicode();
    return u < 64 ? (kDelimiters >> u) & 1 : u == u'\\';
}
// The length of the name that begins at text[from].
int xmlNameLength(QStringView text, int from);
bool isXmlWhitespaceOnly(QStringView text);

// The position of the first of the characters `Cs` in text[from, size); text.size() when there
// is none. Eight code units at a time: the long values of project files are mostly plain text.
template<char16_t... Cs> qsizetype findFirstOf(QStringView text, qsizetype from = 0)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 8 <= size; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, _mm_set1_epi16(short(Cs))))), ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    for (; i < size; ++i) {
        if (((data[i] == Cs) || ...))
            return i;
    }
    return size;
}

// The position of the quote that closes the string opened by text[quote]; -1 when there is none.
inline qsizetype closingQuote(QStringView text, qsizetype quote)
{
    const qsizetype close = text[quote] == u'"' ? findFirstOf<u'"'>(text, quote + 1)
                                                : findFirstOf<u'\''>(text, quote + 1);
    return close == text.size() ? -1 : close;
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
class XmlAttributeScanner
{
public:
    XmlAttributeScanner(QStringView text, int tagStart, int tagEnd);

    bool next(XmlAttributeSpan& attribute);
    // Where a new attribute goes: right after the last attribute, or after the tag name.
    int insertPosition() const { return m_insertPosition; }

private:
    QStringView m_text;
    int m_position;
    int m_limit;
    int m_insertPosition;
};
