#include "platform/app_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// An absolute folder other than the file-system root, cleaned; empty otherwise.
QString usableBase(const QString& folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    const QString cleaned = QDir::cleanPath(folder);
    return QDir(cleaned).isRoot() ? QString() : cleaned;
}

// A base folder from an XDG variable, else from $HOME and the XDG default below it. Relative
// values are ignored, as the XDG rules say. The root folder is no per-user folder, whether HOME
// or the variable names it: the program never writes its folders there.
QString xdgBase(const char* variable, const char* underHome)
{
    const QString fromVariable = qEnvironmentVariable(variable);
    if (!fromVariable.isEmpty() && QDir::isAbsolutePath(fromVariable))
        return usableBase(fromVariable);
    const QString home = usableBase(qEnvironmentVariable("HOME"));
    return home.isEmpty() ? QString() : home + QLatin1Char('/') + QLatin1String(underHome);
}

// The product's folder under `base`, not created; empty without a base.
QString productFolderPath(const QString& base)
{
    return base.isEmpty() ? QString() : base + QLatin1Char('/') + GetProductName();
}

QString productFolderUnder(const QString& base)
{
    const QString folder = productFolderPath(base);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

QString userDataSubfolder(const char* relative)
{
    const QString data = GetUserDataDirectory();
    return data.isEmpty() ? QString() : data + QLatin1String(relative);
}

} // namespace

QString GetProductName()
{
    return QStringLiteral("Lumexa");
}

// The build passes the version of CMakeLists.txt, its one source.
#if !defined(LUMEXA_VERSION_MAJOR) || !defined(LUMEXA_VERSION_MINOR) ||                            \
    !defined(LUMEXA_VERSION_PATCH)
#error "the build defines LUMEXA_VERSION_MAJOR, LUMEXA_VERSION_MINOR and LUMEXA_VERSION_PATCH"
#endif

QString GetProductVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(LUMEXA_VERSION_MAJOR)
        .arg(LUMEXA_VERSION_MINOR)
        .arg(LUMEXA_VERSION_PATCH);
}

QString GetProductVersionName()
{
    return QStringLiteral("%1 v%2.%3.%4")
        .arg(GetProductName())
        .arg(LUMEXA_VERSION_MAJOR)
        .arg(LUMEXA_VERSION_MINOR, 2, 10, QLatin1Char('0'))
        .arg(LUMEXA_VERSION_PATCH);
}

QString GetExecutableDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}

QString GetAppDirectory()
{
    return QDir::cleanPath(GetExecutableDirectory() + QStringLiteral("/../share/lumexa"));
}

QString GetLibraryDirectory()
{
    return QDir::cleanPath(GetExecutableDirectory() + QStringLiteral("/../lib/lumexa"));
}

QString GetPluginDirectory()
{
    return QDir::cleanPath(GetExecutableDirectory() + QStringLiteral("/../lib/lumexa/plugins"));
}

QString GetUserDataDirectory()
{
    return productFolderUnder(xdgBase("XDG_DATA_HOME", ".local/share"));
}

QString GetUserConfigDirectory()
{
    return productFolderUnder(xdgBase("XDG_CONFIG_HOME", ".config"));
}

void CreateProjectFolders()
{
    const QString data = GetUserDataDirectory();
    if (data.isEmpty())
        return;
    QDir folder(data);
    folder.mkdir(QStringLiteral("ProjFile"));
    folder.mkdir(QStringLiteral("ProjFile/Hypertext"));
    folder.mkdir(QStringLiteral("ProjFile/Jieri"));
}

QString GetProjectDirectory()
{
    return userDataSubfolder("/ProjFile");
}

QString GetHypertextDirectory()
{
    return userDataSubfolder("/ProjFile/Hypertext");
}

QString GetHolidayFolder()
{
    CreateProjectFolders();
    return userDataSubfolder("/ProjFile/Jieri");
}

QString GetHolidayFolderPath()
{
    const QString data = productFolderPath(xdgBase("XDG_DATA_HOME", ".local/share"));
    return data.isEmpty() ? QString() : data + QLatin1String("/ProjFile/Jieri");
}
