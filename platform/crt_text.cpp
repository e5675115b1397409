#include "platform/crt_text.h"

#include <climits>

namespace {

bool isCrtSpace(QChar c)
{
    // The C locale's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

struct ParsedDigits
{
    bool negative = false;
    bool overflow = false;   // the magnitude exceeds 64 bits' worth of what we track
    std::uint64_t magnitude = 0;
    std::uint32_t wrapped = 0; // the magnitude modulo 2^32
};

ParsedDigits parseDigits(QStringView text)
{
    ParsedDigits parsed;
    qsizetype i = 0;
    while (i < text.size() && isCrtSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        parsed.negative = text[i] == u'-';
        ++i;
    }
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            break;
        const unsigned digit = u - u'0';
        parsed.wrapped = parsed.wrapped * 10u + digit;
        if (parsed.magnitude > (UINT64_MAX - digit) / 10u)
            parsed.overflow = true;
        else
            parsed.magnitude = parsed.magnitude * 10u + digit;
    }
    return parsed;
}

} // namespace

int wtoi(QStringView text)
{
    const ParsedDigits parsed = parseDigits(text);
    if (parsed.negative) {
        if (parsed.overflow || parsed.magnitude > std::uint64_t(INT_MAX) + 1u)
            return INT_MIN;
        return static_cast<int>(-static_cast<std::int64_t>(parsed.magnitude));
    }
    if (parsed.overflow || parsed.magnitude > std::uint64_t(INT_MAX))
        return INT_MAX;
    return static_cast<int>(parsed.magnitude);
}

int strToIntW(QStringView text)
{
    const ParsedDigits parsed = parseDigits(text);
    const std::uint32_t bits = parsed.negative ? 0u - parsed.wrapped : parsed.wrapped;
    return static_cast<int>(bits);
}

std::uint32_t wcstoul32(QStringView text)
{
    const ParsedDigits parsed = parseDigits(text);
    return parsed.negative ? 0u - parsed.wrapped : parsed.wrapped;
}

QString formatInt(int value)
{
    return QString::number(value);
}

QString formatUnsigned(std::uint32_t value)
{
    return QString::number(value);
}
