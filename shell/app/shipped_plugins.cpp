#include "shell/app/shipped_plugins.h"

#include "model/settings/language_table.h"
#include "plugin-api/plugin_loader.h"

#include <QDir>
#include <QFileInfo>

QStringList ShippedPlugins()
{
    // The build names them, comma-separated.
    return QStringLiteral(LUMEXA_SHIPPED_PLUGINS).split(u',', Qt::SkipEmptyParts);
}

QStringList MissingPlugins(const QString& pluginFolder, const QStringList& shipped)
{
    const QDir folder(pluginFolder);
    QStringList missing;
    for (const QString& name : shipped) {
        if (!QFileInfo::exists(folder.filePath(PluginLibrary::libraryFileName(name))))
            missing.append(name);
    }
    return missing;
}

QString MissingPluginsNotice(const QStringList& missing)
{
    if (missing.isEmpty())
        return {};
    return languageText(u"PluginsMissing").arg(missing.join(QStringLiteral(", ")));
}
