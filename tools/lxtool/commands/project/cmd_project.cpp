// Project files through the document code: a new default screen, an open-and-save cycle, and the
// screen's preview picture.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/project_screen.h"

#include "model/project/project_document.h"

#include <QFileInfo>

namespace {

constexpr int kMaxPrograms = 200; // the program editor's limit per screen
constexpr int kMaxMargin = 1000;

// Checks the arguments of `command`: `fixed` arguments and an optional "OPTION NUMBER" after them,
// the number in min..max (`value` keeps its default when the option is absent). Returns 0 when
// they are fine, else the exit code of a usage error, after its message.
int readOptionalNumber(const lxtool::Command& command, const QStringList& arguments,
                       qsizetype fixed, const char* option, int min, int max, int& value)
{
    if (arguments.size() == fixed)
        return 0;
    if (arguments.size() != fixed + 2 || arguments[fixed] != QLatin1String(option))
        return lxtool::usageError(command);
    bool ok = false;
    const int number = arguments[fixed + 1].toInt(&ok);
    if (!ok || number < min || number > max) {
        lxtool::err() << "lxtool: " << option << " takes " << min << " to " << max << Qt::endl;
        return 2;
    }
    value = number;
    return 0;
}

} // namespace

LXTOOL_COMMAND(projectNew, "project-new", "OUT.lx3 [--programs N]", "OUT.lx3",
               "write a new screen with default parameters and N programs (default 1)")
{
    const lxtool::Command& command = *lxtool::findCommand(QStringLiteral("project-new"));
    int programs = 1;
    if (const int refused =
            readOptionalNumber(command, arguments, 1, "--programs", 0, kMaxPrograms, programs))
        return refused;
    const QString path = QFileInfo(arguments[0]).absoluteFilePath();
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    for (int i = 0; i < programs; ++i)
        screen->AddProgram();
    screen->SetFilePath(path);
    if (const SaveReport report = doc.SaveAllScreens(); !report.ok()) {
        lxtool::err() << "lxtool: cannot write "
                      << SaveReport::failureLine(path, report.failures.front().reason) << Qt::endl;
        return 1;
    }
    return 0;
}

LXTOOL_COMMAND(projectResave, "project-resave", "IN OUT", "IN OUT",
               "open a project file and save it again, as the program does")
{
    if (arguments.size() != 2)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("project-resave")));
    CProjectDocument doc;
    if (!lxtool::openProjectScreen(doc, arguments[0], 0))
        return 1;
    lxtool::printUnreadableFiles(*doc.GetScreen(0));
    if (const FileWriteResult written = doc.SaveScreen(0, arguments[1]); !written) {
        lxtool::err() << "lxtool: cannot write "
                      << SaveReport::failureLine(arguments[1], written.error) << Qt::endl;
        return 1;
    }
    return 0;
}

LXTOOL_COMMAND(screenPreview, "screen-preview", "FILE.lx3 OUT.png [--margin ROWS]",
               "FILE.lx3 OUT.png", "draw the preview picture of a project file's screen")
{
    const lxtool::Command& command = *lxtool::findCommand(QStringLiteral("screen-preview"));
    int margin = 0;
    if (const int refused =
            readOptionalNumber(command, arguments, 2, "--margin", 0, kMaxMargin, margin))
        return refused;
    CProjectDocument doc;
    if (!lxtool::openProjectScreen(doc, arguments[0], 0))
        return 1;
    lxtool::printUnreadableFiles(*doc.GetScreen(0));
    const QImage* picture = doc.GetScreen(0)->CreatePreviewBitmap(margin, true);
    if (!picture) {
        lxtool::err() << "lxtool: the screen has no preview (colour -1 or an impossible size)"
                      << Qt::endl;
        return 1;
    }
    if (!lxtool::writePngFile(*picture, arguments[1]))
        return 1;
    lxtool::out() << picture->width() << " x " << picture->height() << '\n';
    return 0;
}
