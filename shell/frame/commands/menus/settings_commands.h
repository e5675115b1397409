#pragma once

// The settings menu: screen parameters, communication settings (also F6), system settings (also
// F7), reading the parameters back from the selected screen's controller, and the local network
// adapter. The screen parameters (also F5) open the screen parameter wizard that FrameCommands
// installs.

#include "shell/frame/commands/command_menu.h"

#include <functional>

class CProjectDocument;
class QWidget;
struct SystemSettings;

class SettingsCommands : public CommandMenu
{
public:
    // The screen parameter wizard for the screen at that index, modal over `parent`: true when it
    // ended with OK and the parameters were applied.
    using ScreenWizard = std::function<bool(QWidget* parent, int screen)>;

    SettingsCommands(QMenu& menu, CommandFrame& frame);

    void SetScreenWizard(ScreenWizard wizard) { m_screenWizard = std::move(wizard); }
    // Nothing while a device operation runs; the password first when the parameters are locked;
    // then the wizard for the selected node's screen, after which the selection is shown again.
    void OnScreenParameters();
    // Shows the system settings dialog; OK applies them (OnSystemSettingsAccepted).
    void OnSystemSettings();
    // The settings were changed: every area takes them, the clocks are set or no longer set
    // automatically, and the selected area's editor reloads.
    void OnSystemSettingsAccepted();

private:
    ScreenWizard m_screenWizard;
};

// Copies the settings every area keeps a copy of (scan thresholds, filter colours, text direction
// and the blue-green swap) into every area of every program of every screen.
void CopySettingsIntoAreas(CProjectDocument& document, const SystemSettings& settings);
