#include "protocol/network_address_text.h"

namespace {

int hexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

std::optional<std::uint8_t> parseDecimalByte(QStringView field)
{
    if (field.isEmpty() || field.size() > 3 || (field.size() > 1 && field.front() == u'0'))
        return std::nullopt;
    int value = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 255)
        return std::nullopt;
    return std::uint8_t(value);
}

} // namespace

std::optional<std::array<std::uint8_t, 4>> parseDottedQuad(QStringView text)
{
    std::array<std::uint8_t, 4> bytes{};
    qsizetype start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const qsizetype dot = text.indexOf(u'.', start);
        const bool last = i + 1 == bytes.size();
        if (last != (dot < 0))
            return std::nullopt; // fewer or more than three dots
        const qsizetype end = last ? text.size() : dot;
        const std::optional<std::uint8_t> value = parseDecimalByte(text.mid(start, end - start));
        if (!value)
            return std::nullopt;
        bytes[i] = *value;
        start = end + 1;
    }
    return bytes;
}

std::optional<std::array<std::uint8_t, 6>> parseHardwareAddress(QStringView text)
{
    constexpr qsizetype PairStride = 3; // two digits and a separator
    std::array<std::uint8_t, 6> values{};
    if (text.size() != qsizetype(values.size()) * PairStride - 1)
        return std::nullopt;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const qsizetype at = qsizetype(i) * PairStride;
        const int high = hexDigitValue(text[at]);
        const int low = hexDigitValue(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        if (i + 1 < values.size() && text[at + 2] != u':' && text[at + 2] != u'-')
            return std::nullopt;
        values[i] = std::uint8_t(high * 16 + low);
    }
    return values;
}
