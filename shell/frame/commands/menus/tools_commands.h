#pragma once

// The tools menu: the desktop's text editor, calculator and paint program, and the
// communication test.

#include "shell/frame/commands/command_menu.h"
#include "shell/frame/commands/desktop_programs.h"

class ToolsCommands : public CommandMenu
{
public:
    ToolsCommands(QMenu& menu, CommandFrame& frame);

    // Starts the program found on the process's PATH; tells the user when none could be.
    void OnDesktopProgram(DesktopProgram program);
};
