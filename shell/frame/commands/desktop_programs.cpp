#include "shell/frame/commands/desktop_programs.h"

#include "model/settings/language_table.h"
#include "platform/processes/command_runner.h"

#include <QStandardPaths>

QStringList DesktopProgramCandidates(DesktopProgram program)
{
    switch (program) {
    case DesktopProgram::TextEditor:
        return {QStringLiteral("gnome-text-editor"),
                QStringLiteral("gedit"),
                QStringLiteral("kate"),
                QStringLiteral("kwrite"),
                QStringLiteral("mousepad"),
                QStringLiteral("xed"),
                QStringLiteral("pluma")};
    case DesktopProgram::Calculator:
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    case DesktopProgram::Paint:
        return {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("mtpaint"),
                QStringLiteral("drawing"), QStringLiteral("gimp")};
    }
    return {};
}

QString FindDesktopProgram(const QStringList& candidates, const QString& searchPath)
{
    const QStringList folders = searchPath.split(u':', Qt::SkipEmptyParts);
    // An empty folder list would make the lookup fall back to the process's own PATH.
    if (folders.isEmpty())
        return {};
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name, folders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

DesktopProgramStart StartDesktopProgram(DesktopProgram program, const QString& searchPath)
{
    const QStringList candidates = DesktopProgramCandidates(program);
    DesktopProgramStart start;
    start.path = FindDesktopProgram(candidates, searchPath);
    if (start.path.isEmpty()) {
        start.messageKey = languageKey(u"DesktopProgramNotFound");
        start.messageArgument = candidates.join(QStringLiteral(", "));
    } else if (!commandRunner().startDetached(start.path, {})) {
        start.messageKey = languageKey(u"DesktopProgramNotStarted");
        start.messageArgument = start.path;
    }
    return start;
}
