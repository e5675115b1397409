#include "project_screen.h"

#include "command_registry.h"

#include "model/project/korbit_doc.h"

#include <QFileInfo>

namespace lxtool {

CScreen* openProjectScreen(CKorbitDoc& doc, const QString& path, int index)
{
    if (!doc.OpenProjectFile(QFileInfo(path).absoluteFilePath())) {
        err() << "lxtool: " << path << " cannot be opened as a project file" << Qt::endl;
        return nullptr;
    }
    CScreen* screen = doc.GetScreen(index);
    if (!screen)
        err() << "lxtool: the document holds " << doc.GetScreenCount() << " screen(s)" << Qt::endl;
    return screen;
}

} // namespace lxtool
