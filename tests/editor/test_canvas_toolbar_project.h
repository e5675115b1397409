#pragma once

// The canvas toolbar tests' project: a document of its own in a temporary per-user folder, with
// one screen (128 x 32 LEDs unless told otherwise) and one program whose areas the test lays out
// in LED dots.

#include "model/area/area_rect.h"
#include "model/project/project_document.h"
#include "platform/app_folders.h"
#include "tests/editor/editor_test_support.h"

#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const AreaRect& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

namespace testsupport {

class ToolbarProject
{
public:
    explicit ToolbarProject(int zoom = 3)
        : environment("XDG_DATA_HOME", dataHome.path().toLocal8Bit())
    {
        loadLanguage(QStringLiteral("English"));
        CreateProjectFolders();
        document.AddScreen()->zoom = zoom;
        document.AddProgram(0);
    }

    CScreen& screen() const { return *document.GetScreen(0); }
    CProgram& program() const { return *document.GetProgram(0, 0); }
    // The program's border, `width` dots wide (0: none).
    void setBorder(int width)
    {
        program().BorderType = width > 0 ? 2 : 0;
        program().WidthMagic = width;
    }
    // A new area of `kind` at `dots`; its index in the program.
    int addArea(const AreaRect& dots, int kind = 1)
    {
        CRegion* area = document.AddArea(0, 0, kind);
        const int zoom = screen().zoom;
        area->SetRect(dots.x * zoom, dots.y * zoom, dots.width * zoom, dots.height * zoom);
        return program().GetAreaCount() - 1;
    }
    CRegion& area(int index) const { return *program().GetArea(index); }
    AreaRect dots(int index) const
    {
        const CRegion& a = area(index);
        return {a.GetX(), a.GetY(), a.GetWidth(), a.GetHeight()};
    }
    static ItemIndex areaIndex(int area) { return {0, 0, area}; }

    QTemporaryDir dataHome;
    ScopedEnvironment environment;
    CProjectDocument document;
};

} // namespace testsupport
