#pragma once

// The file menu: new screen (normal, also Ctrl+N, or cross-shaped, through the screen parameter
// wizard), open, save, save as and exit. Open and the saves are the program tree's commands.

#include "shell/frame/commands/command_menu.h"

class FileCommands : public CommandMenu
{
public:
    FileCommands(QMenu& menu, CommandFrame& frame);
};
