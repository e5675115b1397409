#pragma once

// The operate menu: the operations on the selected screen's controller (send, clear, clock,
// brightness, timed switching and restart, tests, firmware), multi-screen sending, the USB disk
// and the IP tools. Sending the screen and clearing its display go through the send routine; the
// dialogs are the service windows' (windows/service_windows.h).

#include "shell/frame/commands/command_menu.h"

struct ScreenInfo;

class PopupMenus;

class OperateCommands : public CommandMenu
{
public:
    OperateCommands(QMenu& menu, CommandFrame& frame, const PopupMenus& popups);

    // Clears the selected screen's display once the user confirmed it.
    void OnClearDisplay();
    // Exports the selected screen to a USB disk once it has a ticked program and no program of
    // it has overlapping areas.
    void OnExportUsb();
    // Makes a screen of the parameters found on a removable drive, or of a file the user picks
    // when no drive has them.
    void OnReadParamsFromUsb();

private:
    // A screen with these parameters and a first program, selected in the program tree.
    void addScreen(const ScreenInfo& params);
};
