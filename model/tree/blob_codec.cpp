#include "model/tree/blob_codec.h"

#include "platform/crt_text.h"

void BytesToDecimalString(const std::uint8_t* bytes, QString& text, int count)
{
    if (!bytes)
        return;
    text.clear();
    text.reserve(qsizetype(3) * qMax(count, 0));
    for (int i = 0; i < count; ++i) {
        const int byte = bytes[i];
        text += QChar(u'0' + byte / 100);
        text += QChar(u'0' + byte / 10 % 10);
        text += QChar(u'0' + byte % 10);
    }
}

void DecimalStringToBytes(int count, std::uint8_t* bytes, QStringView text)
{
    for (int i = 0; i < count; ++i) {
        const qsizetype start = qsizetype(3) * i;
        const QStringView group = start < text.size() ? text.mid(start, 3) : QStringView();
        bytes[i] = static_cast<std::uint8_t>(strToIntW(group) & 0xFF);
    }
}

QString bytesToDecimalText(const QByteArray& bytes)
{
    QString text;
    BytesToDecimalString(reinterpret_cast<const std::uint8_t*>(bytes.constData()), text,
                         int(bytes.size()));
    return text;
}

QByteArray decimalTextToBytes(QStringView text)
{
    QByteArray bytes(text.size() / 3, '\0');
    DecimalStringToBytes(int(bytes.size()), reinterpret_cast<std::uint8_t*>(bytes.data()), text);
    return bytes;
}
