#include "plugins/calendar/calendar_form.h"

#include "plugin-api/item/param_ranges.h"
#include "plugins/calendar/calendar_render.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <QtGlobal>

#include <algorithm>
#include <string_view>

namespace calendar {

namespace {

// The smallest size the project file keeps in the row `rangeName`: a smaller area would come
// back from the file in another size.
int storedMinimum(std::string_view rangeName)
{
    const ParamRange* range = findParamRange(rangeName);
    return range != nullptr ? range->min : 0;
}

} // namespace

bool RectangleValid(const ItemRect& rect, int border, const RegionDisplayInfo* display,
                    const RegionContext* context)
{
    if (display == nullptr || context == nullptr)
        return false;
    const qint64 margin = context->nBorderWidth;
    const qint64 right = qint64(display->nScreenWidth) - margin;
    const qint64 bottom = qint64(display->nScreenHeight) - margin;
    const bool inside = rect.PointX >= margin && rect.PointY >= margin && rect.PointX <= right &&
                        rect.PointY <= bottom && qint64(rect.PointX) + rect.AreaW <= right &&
                        qint64(rect.PointY) + rect.AreaH <= bottom;
    const qint64 borders = 2 * qint64(border);
    return inside && (border == 0 || (borders < rect.AreaW && borders < rect.AreaH));
}

ItemRect CommitTypedRectangle(CalendarItemParams& item, ItemRect typed,
                              const RegionDisplayInfo* display, const RegionContext* context)
{
    if (display == nullptr || context == nullptr)
        return item.rect;
    const int border = CalendarBorderWidth(item);
    if (!RectangleValid(item.rect, border, display, context)) {
        const int margin = context->nBorderWidth;
        item.rect = {margin, margin, kResetAreaSize, kResetAreaSize};
    }
    typed.AreaW = std::max({typed.AreaW, kMinTypedSize, storedMinimum("Width")});
    typed.AreaH = std::max({typed.AreaH, kMinTypedSize, storedMinimum("Height")});
    if (RectangleValid(typed, border, display, context))
        item.rect = typed;
    return item.rect;
}

int SelectCalendarFace(const QStringList& faces, const QString& fontName)
{
    const int found = int(faces.indexOf(fontName));
    return found >= 0 ? found : item_frame::DrawnFaceIndex(faces, fontName);
}

QList<int> CalendarFontSizes()
{
    return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 30, 36, 48, 60, 72, 84, 100};
}

bool SwitchFestivals(CalendarItemParams& item, bool on)
{
    item.useFestivals = on ? 1 : 0;
    return on && item.holdsDefaults != 0;
}

void FinishFirstFestivalList(CalendarItemParams& item)
{
    item.holdsDefaults = 0;
}

} // namespace calendar
