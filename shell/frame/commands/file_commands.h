#pragma once

// The file menu: new screen (normal or cross-shaped, through the screen parameter wizard, which
// is not built yet: both stay disabled), open, save, save as and exit.

#include "shell/frame/commands/command_menu.h"

class FileCommands : public CommandMenu
{
public:
    FileCommands(QMenu& menu, CMainFrame& frame);

    // Opens a project file as a new screen; a file that cannot be opened is told.
    void OnFileOpen();
    // Writes a copy of the selected screen to a file the user names; the screen keeps its file.
    void OnFileSaveAs();
};
