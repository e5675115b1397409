#include "platform/file_identity.h"

#include <QDir>
#include <QFileInfo>

QString fileIdentity(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isSameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && fileIdentity(a) == fileIdentity(b);
}
