#include "platform/small_file.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 largest)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return std::nullopt;
    QByteArray bytes = file.read(largest + 1);
    if (bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}
