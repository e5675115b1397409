#include "platform/file_identity.h"

#include <QDir>
#include <QFileInfo>

QString fileIdentity(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    // A file not written yet: its folder may be reached through a link too.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : folder + u'/' + info.fileName();
}

bool isSameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && fileIdentity(a) == fileIdentity(b);
}
