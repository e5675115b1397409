#pragma once

// The two panels the property pane (CPropertyPane, shell/frame/property_pane.h) shows for a screen
// and for a program. The bases are empty panels that show nothing and store nothing; the service
// windows derive the screen navigator from the first (screen_navigator.h), the program editor the
// program parameter panel from the second (program_settings_panel.h), and the main frame hands them
// to the pane (CPropertyPane::SetPanels), which owns them.

#include <QWidget>

class CProgram;
class CScreen;

class ScreenPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // Fills the panel from the screen's parameters; null shows nothing.
    virtual void ShowScreenInfo(CScreen* /*screen*/) {}
    virtual void UpdateLanguageTexts() {}
};

class ProgramPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // Binds the program whose schedule and border the panel edits, on a screen of `colorType`
    // (0 single colour, 1 two colours, 2 full colour); null unbinds it.
    virtual void SetProgram(CProgram* /*program*/, int /*colorType*/) {}
    // Writes the panel's controls into the bound program.
    virtual void SaveToProgram() {}
    virtual void UpdateLanguageTexts() {}
};
