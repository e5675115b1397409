#include "tests/plugins/item_frame/new_area_support.h"

#include "model/area/area_placement.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"

#include <QImage>

namespace clocktest {

CRegion* addAreaAsTheToolbarDoes(CProjectDocument& doc, int screen, int program, int kind)
{
    AreaRect place;
    if (!doc.GetNewAreaRect(screen, program, kind, place))
        return nullptr;
    CRegion* area = doc.AddArea(screen, program, kind);
    if (area != nullptr)
        area->SetRect(place.x, place.y, place.width, place.height);
    return area;
}

std::vector<CRegion*> addAreasUntilTheScreenIsFull(CProjectDocument& doc, int kind)
{
    const CScreen* screen = doc.AddScreen();
    const int screenIndex = doc.GetScreenCount() - 1;
    std::vector<CRegion*> areas;
    if (screen == nullptr || doc.AddProgram(screenIndex) == nullptr)
        return areas;
    const int program = screen->GetProgramCount() - 1;
    while (doc.CheckAreaLimit(screenIndex, program, kind) == kAreaAllowed) {
        CRegion* area = addAreaAsTheToolbarDoes(doc, screenIndex, program, kind);
        if (area == nullptr)
            break;
        areas.push_back(area);
    }
    if (doc.AddProgram(screenIndex) == nullptr)
        return areas;
    const NewAreaSize smallest = NewAreaSizeOf(kind);
    if (CRegion* area = doc.AddArea(screenIndex, program + 1, kind)) {
        area->SetRect(0, 0, smallest.width * screen->zoom, smallest.height * screen->zoom);
        areas.push_back(area);
    }
    return areas;
}

int litDots(const QImage& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            lit += picture.pixel(x, y) != qRgb(0, 0, 0);
    }
    return lit;
}

QRect litBounds(const QImage& picture)
{
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(0, 0, 0))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace clocktest
