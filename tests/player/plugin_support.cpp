#include "tests/player/plugin_support.h"

#include <QFile>

#include <dlfcn.h>

namespace playertest {

QString fakePlayerFolder()
{
    return QStringLiteral(FAKE_PLAYER_PLUGIN_DIR);
}

bool isLoaded(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

} // namespace playertest
