#include "shell/frame/commands/menus/tools_commands.h"

#include "controls/message_box.h"
#include "model/settings/language_table.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/windows/service_windows.h"

#include <QMainWindow>

ToolsCommands::ToolsCommands(QMenu& menu, CommandFrame& frame)
    : CommandMenu(menu, frame)
{
    addCommand(
        32801, [] { return languageText(u"mNotepad"); },
        [this] { OnDesktopProgram(DesktopProgram::TextEditor); });
    addCommand(
        32802, [] { return languageText(u"mCalculator"); },
        [this] { OnDesktopProgram(DesktopProgram::Calculator); });
    addCommand(
        32880, [] { return languageText(u"mPaint"); },
        [this] { OnDesktopProgram(DesktopProgram::Paint); });
    addCommand(
        32900, [] { return languageText(u"CommTest"); },
        [&frame] { frame.serviceWindows().ShowCommTest(); });
}

void ToolsCommands::OnDesktopProgram(DesktopProgram program)
{
    const DesktopProgramStart start = StartDesktopProgram(program, qEnvironmentVariable("PATH"));
    if (!start.messageKey.isEmpty())
        showMessageBox(&frame().frameWindow(),
                       languageText(start.messageKey).arg(start.messageArgument));
}
