#include "plugin-api/item/item_params_colortext.h"

#include "platform/code_page.h"

#include <QByteArrayView>

QString ColorTextNarrowText(const std::uint8_t* bytes, std::int32_t length)
{
    if (bytes == nullptr || length <= 0)
        return QString();
    QByteArrayView text(bytes, length);
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text = text.first(end);
    if (strictUtf8Length(text) >= 0)
        return QString::fromUtf8(text);
    return decodeFromCodePage(text, systemAnsiCodePage()).value_or(QString());
}
