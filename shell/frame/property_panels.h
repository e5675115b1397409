#pragma once

// The two panels the property pane shows for a screen and for a program. They belong to the
// program editor; until it provides them, these bases are empty panels that show nothing and
// store nothing. The program editor derives from them and hands its panels to the pane
// (COutputWnd::SetPanels).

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
    // Binds the program whose schedule and border the panel edits; null unbinds it.
    virtual void SetProgram(CProgram* /*program*/) {}
    // Writes the panel's controls into the bound program.
    virtual void SaveToProgram() {}
    virtual void UpdateLanguageTexts() {}
};
