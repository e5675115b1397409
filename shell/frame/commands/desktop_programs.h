#pragma once

// The desktop's own accessories behind the tools menu: a text editor, a calculator and a paint
// program. Each is the first of a short list of common Linux programs found on the search path,
// started on its own (detached) through the command runner.

#include <QString>
#include <QStringList>

enum class DesktopProgram { TextEditor, Calculator, Paint };

// The programs looked for, in order of preference.
QStringList DesktopProgramCandidates(DesktopProgram program);

// The full path of the first candidate found in the folders of `searchPath` (a PATH value,
// folders separated by ':'); empty when none is there.
QString FindDesktopProgram(const QStringList& candidates, const QString& searchPath);

struct DesktopProgramStart
{
    QString path;            // the program started; empty when none was found
    QString messageKey;      // the text to show when nothing was started; empty on success
    QString messageArgument; // what the text names: the programs looked for, or the one that failed
};

// Finds the program on `searchPath` and starts it without arguments.
DesktopProgramStart StartDesktopProgram(DesktopProgram program, const QString& searchPath);
