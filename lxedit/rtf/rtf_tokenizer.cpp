#include "lxedit/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool endsText(char c)
{
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView bytes)
    : m_bytes(bytes)
{}

RtfToken RtfTokenizer::next()
{
    while (m_position < m_bytes.size() &&
           (m_bytes[m_position] == '\r' || m_bytes[m_position] == '\n'))
        ++m_position;
    if (m_position >= m_bytes.size())
        return {};
    switch (m_bytes[m_position]) {
    case '{':
        ++m_position;
        return {.kind = RtfTokenKind::GroupStart};
    case '}':
        ++m_position;
        return {.kind = RtfTokenKind::GroupEnd};
    case '\\':
        ++m_position;
        return escape();
    default:
        break;
    }
    const qsizetype start = m_position;
    while (m_position < m_bytes.size() && !endsText(m_bytes[m_position]))
        ++m_position;
    return {.kind = RtfTokenKind::Text, .text = m_bytes.sliced(start, m_position - start)};
}

void RtfTokenizer::skipBytes(qint64 count)
{
    m_position += qsizetype(std::clamp<qint64>(count, 0, m_bytes.size() - m_position));
}

RtfToken RtfTokenizer::escape()
{
    if (m_position >= m_bytes.size())
        return {};
    const char c = m_bytes[m_position];
    if (isLetter(c))
        return controlWord();
    ++m_position;
    if (c == '\r' || c == '\n')
        return {.kind = RtfTokenKind::ControlWord, .text = "par"};
    if (c != '\'')
        return {.kind = RtfTokenKind::ControlSymbol, .byte = c};
    int value = 0;
    for (int digit = 0; digit < 2; ++digit) {
        const int nibble = m_position < m_bytes.size() ? hexValue(m_bytes[m_position]) : -1;
        if (nibble < 0)
            return {.kind = RtfTokenKind::BadHex};
        value = value * 16 + nibble;
        ++m_position;
    }
    return {.kind = RtfTokenKind::HexByte, .byte = char(value)};
}

RtfToken RtfTokenizer::controlWord()
{
    const qsizetype start = m_position;
    while (m_position < m_bytes.size() && isLetter(m_bytes[m_position]))
        ++m_position;
    RtfToken token{.kind = RtfTokenKind::ControlWord,
                   .text = m_bytes.sliced(start, m_position - start)};
    const bool negative = m_position + 1 < m_bytes.size() && m_bytes[m_position] == '-' &&
                          isDigit(m_bytes[m_position + 1]);
    if (negative)
        ++m_position;
    if (m_position < m_bytes.size() && isDigit(m_bytes[m_position])) {
        // Digits past the range of an int change nothing: the value is clamped.
        qint64 value = 0;
        for (; m_position < m_bytes.size() && isDigit(m_bytes[m_position]); ++m_position)
            value = std::min<qint64>(value * 10 + (m_bytes[m_position] - '0'), qint64(1) << 40);
        value = negative ? -value : value;
        token.hasParameter = true;
        token.parameter = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    }
    // A space ends the control word and belongs to it.
    if (m_position < m_bytes.size() && m_bytes[m_position] == ' ')
        ++m_position;
    return token;
}
