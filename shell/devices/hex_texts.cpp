#include "shell/devices/hex_texts.h"

#include "platform/code_page.h"

#include <algorithm>
#include <cstdint>

int HexStringToInt(const std::string& text)
{
    std::uint32_t value = 0;
    for (const char character : text) {
        std::uint32_t digit = 0;
        if (character >= '1' && character <= '9')
            digit = std::uint32_t(character - '0');
        else if (character >= 'A' && character <= 'F')
            digit = std::uint32_t(character - 'A' + 10);
        else if (character >= 'a' && character <= 'f')
            digit = std::uint32_t(character - 'a' + 10);
        value = value * 16 + digit;
    }
    return static_cast<int>(value);
}

QString StdStringToCString(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string WideToAnsi(const QString& text)
{
    const int codePage = systemAnsiCodePage();
    QByteArray bytes;
    // A character the code page cannot hold is dropped rather than failing the whole text.
    for (const QChar character : text) {
        if (const auto encoded = encodeToCodePage(QStringView(&character, 1), codePage))
            bytes += *encoded;
    }
    return bytes.toStdString();
}

void AnsiToWide(const char* text, char16_t* buffer, unsigned length)
{
    if (!buffer || length == 0)
        return;
    const QByteArray bytes(text ? text : "");
    const QString wide = decodeFromCodePage(bytes, systemAnsiCodePage()).value_or(QString());
    const qsizetype count = std::min<qsizetype>(wide.size(), qsizetype(length) - 1);
    std::copy_n(wide.utf16(), count, buffer);
    buffer[count] = u'\0';
}

namespace {

template<class Keep> QString keepOnly(const QString& text, Keep keep)
{
    QString kept;
    for (const QChar character : text) {
        if (keep(character.unicode()))
            kept.append(character);
    }
    return kept;
}

} // namespace

QString KeepDigitsAndDots(const QString& text)
{
    return keepOnly(text, [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
}

QString KeepHexDigits(const QString& text)
{
    return keepOnly(text, [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f') ||
               c == u'-';
    });
}

bool IsEmptyText(const QString& text)
{
    return text.isEmpty();
}
