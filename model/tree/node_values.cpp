#include "model/tree/node_values.h"

#include "model/tree/stored_object.h"
#include "platform/crt_text.h"

namespace {

// The stored text without a copy: numbers are read where they lie, which spares a shared text's
// count two atomic changes per key.
QStringView storedText(const StoredObject& node, const QString& key)
{
    const auto found = node.attributes().find(key);
    return found == node.attributes().end() ? QStringView() : QStringView(found->second);
}

} // namespace

QString nodeText(const StoredObject& node, const QString& key)
{
    const auto found = node.attributes().find(key);
    return found == node.attributes().end() ? QString() : found->second;
}

int nodeInt(const StoredObject& node, const QString& key)
{
    return strToIntW(storedText(node, key));
}

qint64 nodeInt64(const StoredObject& node, const QString& key)
{
    // The leading "[white space][sign]digits" part, as the 32-bit readers take it.
    const QStringView text = storedText(node, key);
    qsizetype end = 0;
    while (end < text.size() && text[end].isSpace())
        ++end;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    bool ok = false;
    const qint64 value = QStringView(text).left(end).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

void setNodeInt64(StoredObject& node, const QString& key, qint64 value)
{
    node.SetAttribute(key, QString::number(value));
}
