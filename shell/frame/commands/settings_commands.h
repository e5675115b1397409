#pragma once

// The settings menu: screen parameters, communication settings, system settings, reading the
// parameters back from the selected screen's controller, and the local network adapter. The
// screen parameter, communication and adapter windows are not built yet: they stay disabled.

#include "shell/frame/commands/command_menu.h"

class CKorbitDoc;
struct SystemSettings;

class SettingsCommands : public CommandMenu
{
public:
    SettingsCommands(QMenu& menu, CMainFrame& frame);

    // Shows the system settings dialog; OK applies them (OnSystemSettingsAccepted).
    void OnSystemSettings();
    // The settings were changed: every area takes them, the clocks are set or no longer set
    // automatically, and the selected area's editor reloads.
    void OnSystemSettingsAccepted();
};

// Copies the settings every area keeps a copy of (scan thresholds, filter colours, text direction
// and the blue-green swap) into every area of every program of every screen.
void CopySettingsIntoAreas(CKorbitDoc& document, const SystemSettings& settings);
