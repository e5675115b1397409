#include "xml/xml_tokenizer.h"

#include "xml/xml_result_log.h"

#include <algorithm>

namespace {

// The position of the ASCII `pattern` in text[from, size); -1 when it is not there.
template<typename Unit>
qsizetype findAscii(XmlUnits<Unit> text, std::string_view pattern, qsizetype from)
{
    Unit units[3] = {};
    Q_ASSERT(pattern.size() <= std::size(units));
    const size_t length = std::min(pattern.size(), std::size(units));
    std::copy_n(pattern.begin(), length, units);
    const size_t at = text.find(XmlUnits<Unit>(units, length), size_t(from));
    return at == XmlUnits<Unit>::npos ? -1 : qsizetype(at);
}

} // namespace

bool isXmlWhitespaceOnly(QStringView text)
{
    for (QChar c : text) {
        if (!isXmlWhitespace(c.unicode()))
            return false;
    }
    return true;
}

bool isXmlAttributeName(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (isXmlNameDelimiter(c.unicode()))
            return false;
    }
    return true;
}

template<typename Unit> XmlToken BasicXmlTokenizer<Unit>::next()
{
    const int size = int(m_text.size());
    const int start = m_position;
    if (start >= size)
        return {};
    if (m_text[start] != u'<') {
        const qsizetype end = findFirstOf<u'<'>(m_text, start);
        m_position = int(end);
        return {XmlTokenKind::Text, start, int(end) - start};
    }
    if (start + 1 >= size)
        return unterminated(XmlTokenKind::BadMarkup, start, 0, "tag");
    const char16_t second = m_text[start + 1];
    if (second == u'/')
        return scanEndTag(start);
    if (second == u'?') {
        return scanUntil(XmlTokenKind::ProcessingInstruction, start, start + 2, "?>",
                         "processing_instruction");
    }
    if (second == u'!')
        return scanExclamation(start);
    if (isXmlNameStart(second))
        return scanTag(start);
    return badMarkup(start, "first_tag_syntax");
}

template<typename Unit> int BasicXmlTokenizer<Unit>::skipQuoted(int quote) const
{
    const qsizetype close = closingQuote(m_text, quote);
    return close < 0 ? -1 : int(close) + 1;
}

template<typename Unit> int BasicXmlTokenizer<Unit>::findTagEnd(int from) const
{
    const qsizetype size = qsizetype(m_text.size());
    for (qsizetype at = from;; ++at) {
        at = findFirstOf<u'>', u'"', u'\''>(m_text, at);
        if (at == size)
            return -1;
        if (m_text[at] == u'>')
            return int(at);
        at = closingQuote(m_text, at);
        if (at < 0)
            return -1;
    }
}

template<typename Unit> XmlToken BasicXmlTokenizer<Unit>::scanTag(int start)
{
    const int nameLength = xmlNameLength(m_text, start + 1);
    const int end = findTagEnd(start + 1 + nameLength);
    if (end < 0)
        return unterminated(XmlTokenKind::StartTag, start, nameLength, "start_tag");
    m_position = end + 1;
    const bool empty = m_text[end - 1] == u'/';
    return {empty ? XmlTokenKind::EmptyElementTag : XmlTokenKind::StartTag, start,
            m_position - start, nameLength};
}

template<typename Unit> XmlToken BasicXmlTokenizer<Unit>::scanEndTag(int start)
{
    const int nameLength = xmlNameLength(m_text, start + 2);
    const int end = findTagEnd(start + 2 + nameLength);
    if (end < 0)
        return unterminated(XmlTokenKind::EndTag, start, nameLength, "end_tag");
    m_position = end + 1;
    return {XmlTokenKind::EndTag, start, m_position - start, nameLength};
}

template<typename Unit> XmlToken BasicXmlTokenizer<Unit>::scanExclamation(int start)
{
    const int size = int(m_text.size());
    if (start + 2 >= size)
        return unterminated(XmlTokenKind::BadMarkup, start, 0, "tag");
    const char16_t third = m_text[start + 2];
    if (third == u'-') {
        if (start + 3 >= size)
            return unterminated(XmlTokenKind::Comment, start, 0, "comment");
        if (m_text[start + 3] != u'-')
            return badMarkup(start, "comment_tag_syntax");
        return scanUntil(XmlTokenKind::Comment, start, start + 4, "-->", "comment");
    }
    if (third == u'[') {
        if (start + 3 >= size)
            return unterminated(XmlTokenKind::CDataSection, start, 0, "cdata_section");
        if (m_text[start + 3] != u'C')
            return badMarkup(start, "cdata_section_syntax");
        return scanUntil(XmlTokenKind::CDataSection, start, start + 4, "]]>", "cdata_section");
    }
    if (third == u'D')
        return scanDocumentType(start);
    return badMarkup(start, "exclamation_tag_syntax");
}

template<typename Unit> XmlToken BasicXmlTokenizer<Unit>::scanDocumentType(int start)
{
    const int size = int(m_text.size());
    int bracketDepth = 0;
    for (int i = start + 2; i < size; ++i) {
        const char16_t c = m_text[i];
        if (c == u'"' || c == u'\'') {
            const int after = skipQuoted(i);
            if (after < 0)
                break;
            i = after - 1;
        } else if (c == u'[') {
            ++bracketDepth;
        } else if (c == u']') {
            if (bracketDepth > 0)
                --bracketDepth;
        } else if (c == u'>' && bracketDepth == 0) {
            m_position = i + 1;
            return {XmlTokenKind::DocumentType, start, m_position - start};
        } else if (c == u'<' && bracketDepth > 0 && i + 1 < size && m_text[i + 1] == u'!') {
            // Inside the internal subset: a markup declaration or a comment.
            const char16_t kind = i + 2 < size ? m_text[i + 2] : u'\0';
            if (kind == u'-' && i + 3 < size && m_text[i + 3] == u'-') {
                const qsizetype close = findAscii(m_text, "-->", i + 4);
                if (close < 0)
                    break;
                i = int(close) + 2;
            } else if (kind != u'E' && kind != u'A' && kind != u'N') {
                if (m_log)
                    m_log->add("doctype_tag_syntax", {{"offset", i}});
            }
        }
    }
    return unterminated(XmlTokenKind::DocumentType, start, 0, "document_type");
}

template<typename Unit>
XmlToken BasicXmlTokenizer<Unit>::scanUntil(XmlTokenKind kind, int start, int searchFrom,
                                            std::string_view terminator,
                                            const char* unterminatedType)
{
    const qsizetype at = findAscii(m_text, terminator, searchFrom);
    if (at < 0) {
        const int nameLength =
            kind == XmlTokenKind::ProcessingInstruction ? xmlNameLength(m_text, start + 2) : 0;
        return unterminated(kind, start, nameLength, unterminatedType);
    }
    m_position = int(at + terminator.size());
    XmlToken token{kind, start, m_position - start};
    if (kind == XmlTokenKind::ProcessingInstruction)
        token.nameLength = xmlNameLength(m_text.substr(0, size_t(at)), start + 2);
    return token;
}

template<typename Unit> XmlToken BasicXmlTokenizer<Unit>::badMarkup(int start, const char* record)
{
    if (m_log)
        m_log->add(record, {{"offset", start}});
    m_position = start + 1;
    return {XmlTokenKind::BadMarkup, start, 1};
}

template<typename Unit>
XmlToken BasicXmlTokenizer<Unit>::unterminated(XmlTokenKind kind, int start, int nameLength,
                                               const char* type)
{
    if (m_log)
        m_log->add("unterminated_tag_syntax", {{"type", QLatin1String(type)}, {"offset", start}});
    m_position = int(m_text.size());
    XmlToken token{kind, start, m_position - start, nameLength};
    token.unterminated = true;
    return token;
}

template<typename Unit>
BasicXmlAttributeScanner<Unit>::BasicXmlAttributeScanner(XmlUnits<Unit> text, int tagStart,
                                                         int tagEnd)
    : m_text(text)
{
    // Skip "<", "</" or "<?" and the name.
    int position = tagStart + 1;
    if (position < tagEnd && (text[position] == u'/' || text[position] == u'?'))
        ++position;
    position += xmlNameLength(text.substr(0, size_t(tagEnd)), position);
    m_position = position;
    m_insertPosition = position;
    m_limit = tagEnd;
    if (m_limit > tagStart && text[m_limit - 1] == u'>')
        --m_limit;
}

template<typename Unit> bool BasicXmlAttributeScanner<Unit>::next(XmlAttributeSpan& attribute)
{
    const XmlUnits<Unit> text = m_text.substr(0, size_t(m_limit));
    while (m_position < m_limit) {
        const char16_t c = text[m_position];
        if (isXmlWhitespace(c)) {
            ++m_position;
            continue;
        }
        if (isXmlNameDelimiter(c)) {
            // Stray characters ("/" of "/>", "?" of "?>", a lone quote or '='): not an attribute.
            ++m_position;
            if (c == u'"' || c == u'\'') {
                const qsizetype close = closingQuote(text, m_position - 1);
                m_position = close < 0 ? m_limit : int(close) + 1;
            }
            continue;
        }
        attribute = {};
        attribute.nameStart = m_position;
        attribute.nameLength = xmlNameLength(text, m_position);
        m_position += attribute.nameLength;
        attribute.replaceStart = attribute.replaceEnd = m_position;
        int look = m_position;
        while (look < m_limit && isXmlWhitespace(text[look]))
            ++look;
        if (look < m_limit && text[look] == u'=') {
            attribute.hasValue = true;
            ++look;
            while (look < m_limit && isXmlWhitespace(text[look]))
                ++look;
            if (look < m_limit && (text[look] == u'"' || text[look] == u'\'')) {
                const qsizetype close = closingQuote(text, look);
                const int end = close < 0 ? m_limit : int(close);
                attribute.valueStart = look + 1;
                attribute.valueLength = end - look - 1;
                attribute.replaceStart = look;
                attribute.replaceEnd = close < 0 ? m_limit : end + 1;
            } else {
                // An unquoted value runs to the next white space. A quote inside it opens a
                // string that is skipped whole, as it was when the tag was found.
                int end = look;
                while (end < m_limit && !isXmlWhitespace(text[end])) {
                    if (text[end] == u'"' || text[end] == u'\'') {
                        const qsizetype close = closingQuote(text, end);
                        end = close < 0 ? m_limit : int(close) + 1;
                    } else {
                        ++end;
                    }
                }
                // The '/' of "/>" closes the tag; it is not part of the value.
                if (end == m_limit && end > look && text[end - 1] == u'/')
                    --end;
                attribute.valueStart = look;
                attribute.valueLength = end - look;
                attribute.replaceStart = look;
                attribute.replaceEnd = end;
            }
            m_position = attribute.replaceEnd;
        } else {
            attribute.valueStart = m_position;
        }
        m_insertPosition = m_position;
        return true;
    }
    return false;
}

template class BasicXmlTokenizer<char16_t>;
template class BasicXmlTokenizer<char8_t>;
template class BasicXmlAttributeScanner<char16_t>;
template class BasicXmlAttributeScanner<char8_t>;
