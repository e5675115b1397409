#include "tests/plugins/item_frame/new_area_support.h"

#include "model/area/region.h"
#include "model/project/project_document.h"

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

} // namespace clocktest
