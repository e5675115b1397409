// Project files through the document code: a new default screen, an open-and-save cycle, and the
// screen's preview picture.

#include "command_registry.h"

#include "model/korbit_doc.h"

#include <QFileInfo>

namespace {

constexpr int kMaxPrograms = 200; // the program editor's limit per screen

const char* openFailure(OpenFileResult::Status status)
{
    switch (status) {
    case OpenFileResult::Missing:
        return "no such file";
    case OpenFileResult::AlreadyOpened:
        return "already open";
    case OpenFileResult::WrongExtension:
        return "not an .lx3 file";
    case OpenFileResult::NotAProject:
        return "not a project file (unreadable, broken XML or no screen tree)";
    case OpenFileResult::Opened:
        break;
    }
    return "";
}

// Opens `path` as the document's first screen, by its absolute path as the program does; prints
// why when it cannot.
bool openProject(CKorbitDoc& doc, const QString& path)
{
    const OpenFileResult result = doc.OpenProjectFile(QFileInfo(path).absoluteFilePath());
    if (!result)
        lxtool::err() << "lxtool: " << path << ": " << openFailure(result.status) << Qt::endl;
    return bool(result);
}

} // namespace

LXTOOL_COMMAND(projectNew, "project-new", "OUT.lx3 [--programs N]",
               "write a new screen with default parameters and N programs (default 1)")
{
    const lxtool::Command& command = *lxtool::findCommand(QStringLiteral("project-new"));
    int programs = 1;
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--programs")) {
        bool ok = false;
        programs = arguments[2].toInt(&ok);
        if (!ok || programs < 0 || programs > kMaxPrograms) {
            lxtool::err() << "lxtool: --programs takes 0 to " << kMaxPrograms << Qt::endl;
            return 2;
        }
    } else if (arguments.size() != 1) {
        return lxtool::usageError(command);
    }
    const QString path = QFileInfo(arguments[0]).absoluteFilePath();
    CKorbitDoc doc;
    CScreen* screen = doc.AddScreen();
    for (int i = 0; i < programs; ++i)
        screen->AddProgram();
    screen->SetFilePath(path);
    if (!doc.SaveAllScreens().ok()) {
        lxtool::err() << "lxtool: cannot write " << path << Qt::endl;
        return 1;
    }
    return 0;
}

LXTOOL_COMMAND(projectResave, "project-resave", "IN OUT",
               "open a project file and save it again, as the program does")
{
    if (arguments.size() != 2)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("project-resave")));
    CKorbitDoc doc;
    if (!openProject(doc, arguments[0]))
        return 1;
    if (!doc.SaveScreen(0, arguments[1])) {
        lxtool::err() << "lxtool: cannot write " << arguments[1] << Qt::endl;
        return 1;
    }
    return 0;
}

LXTOOL_COMMAND(screenPreview, "screen-preview", "FILE.lx3 OUT.png [--margin ROWS]",
               "draw the preview picture of a project file's screen")
{
    const lxtool::Command& command = *lxtool::findCommand(QStringLiteral("screen-preview"));
    int margin = 0;
    if (arguments.size() == 4 && arguments[2] == QLatin1String("--margin")) {
        bool ok = false;
        margin = arguments[3].toInt(&ok);
        if (!ok || margin < 0) {
            lxtool::err() << "lxtool: --margin takes a number of rows" << Qt::endl;
            return 2;
        }
    } else if (arguments.size() != 2) {
        return lxtool::usageError(command);
    }
    CKorbitDoc doc;
    if (!openProject(doc, arguments[0]))
        return 1;
    const QImage* picture = doc.GetScreen(0)->CreatePreviewBitmap(margin, true);
    if (!picture) {
        lxtool::err() << "lxtool: the screen has no preview (colour -1 or an impossible size)"
                      << Qt::endl;
        return 1;
    }
    if (!picture->save(arguments[1], "PNG")) {
        lxtool::err() << "lxtool: cannot write " << arguments[1] << Qt::endl;
        return 1;
    }
    lxtool::out() << picture->width() << " x " << picture->height() << '\n';
    return 0;
}
