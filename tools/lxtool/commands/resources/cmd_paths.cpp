// Where this build looks for its resources, plug-ins and per-user files.

#include "tools/lxtool/support/command_registry.h"

#include "platform/app_folders.h"

LXTOOL_COMMAND(printPaths, "paths", "", "", "print the program, resource, plug-in and user folders")
{
    Q_UNUSED(arguments);
    QTextStream& out = lxtool::out();
    out << "executable " << GetExecutableDirectory() << '\n'
        << "resources  " << GetAppDirectory() << '\n'
        << "plug-ins   " << GetPluginDirectory() << '\n'
        << "user data  " << GetUserDataDirectory() << '\n'
        << "config     " << GetUserConfigDirectory() << '\n';
    return 0;
}
