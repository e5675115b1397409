#pragma once

// The view menu: zoom in and out and centring of the canvas, the log pane, and the application
// looks with a radio mark on the current one.

#include "shell/frame/commands/command_menu.h"

class QActionGroup;

class ViewCommands : public CommandMenu
{
public:
    ViewCommands(QMenu& menu, CommandFrame& frame);

private:
    void addLook(QMenu& menu, unsigned look, Label label);
    void OnUpdateCommandUi() override;

    QActionGroup* m_looks = nullptr;
};
