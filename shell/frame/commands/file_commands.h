#pragma once

// The file menu: new screen (normal or cross-shaped, through the screen parameter wizard, which
// is not built yet: both stay disabled), open, save, save as and exit. Open and the saves are
// the program tree's commands.

#include "shell/frame/commands/command_menu.h"

class FileCommands : public CommandMenu
{
public:
    FileCommands(QMenu& menu, CMainFrame& frame);
};
