#include "plugin-api/plugin_loader.h"

#include "plugin-api/plugin_abi.h"

#include <QDir>
#include <QFileInfo>

QString PluginLibrary::libraryFileName(const QString& fileName)
{
    QString base = fileName;
    if (base.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".so");
}

bool PluginLibrary::load(const QString& folder, const QString& fileName, const char* entryName)
{
    unload();
    const QString path = QDir(folder).filePath(libraryFileName(fileName));
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    m_library = std::make_unique<QLibrary>(path);
    if (!m_library->load()) {
        m_error = m_library->errorString();
        m_library.reset();
        return false;
    }
    auto abi = reinterpret_cast<PluginAbiEntry>(m_library->resolve(LUMEXA_PLUGIN_ABI_SYMBOL));
    if (!abi || !matchesCurrentPluginAbi(abi())) {
        m_error = abi ? QStringLiteral("%1: built against other plug-in records").arg(path)
                      : QStringLiteral("%1: no plug-in fingerprint").arg(path);
        unload();
        return false;
    }
    QFunctionPointer entry = m_library->resolve(entryName);
    if (!entry) {
        m_error = QStringLiteral("%1: no %2 entry").arg(path, QLatin1String(entryName));
        unload();
        return false;
    }
    m_getFunctions = entry;
    m_error.clear();
    return true;
}

void PluginLibrary::unload()
{
    m_getFunctions = nullptr;
    if (m_library) {
        m_library->unload();
        m_library.reset();
    }
}
