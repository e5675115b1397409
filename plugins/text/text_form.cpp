#include "plugins/text/text_form.h"

#include "plugin-api/region_records.h"
#include "plugins/text/text_render.h"

#include <algorithm>

namespace text {

namespace {

constexpr int kStretchStep = 10;
// The text is at least this many dots inside its border.
constexpr int kMinimumContentWidth = 16;
constexpr int kMinimumContentHeight = 8;

bool fitsScreen(qint64 start, qint64 size, int screenSize, int margin)
{
    return start >= margin && start + size <= qint64(screenSize) - margin;
}

} // namespace

bool ApplyEffectRules(EffectChoice& effects)
{
    if (IsContinuousEffect(effects.display)) {
        effects.dwell = 0;
        effects.clear = kNoClear;
        return true;
    }
    if (effects.dwell == 0)
        effects.dwell = kDefaultDwell_s;
    return false;
}

int DefaultContinuousEffect(bool multiLine)
{
    return multiLine ? kContinuousUp : kContinuousLeft;
}

AreaBounds BoundsOf(const TextItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context)
{
    return {display.nScreenWidth, display.nScreenHeight, context.nBorderWidth,
            TextBorderWidth(params)};
}

int MinimumWidth(const AreaBounds& bounds)
{
    return 2 * bounds.border + kMinimumContentWidth;
}

int MinimumHeight(const AreaBounds& bounds)
{
    return 2 * bounds.border + kMinimumContentHeight;
}

bool IsAreaValid(const ItemRect& rect, const AreaBounds& bounds)
{
    return fitsScreen(rect.PointX, rect.AreaW, bounds.screenWidth, bounds.margin) &&
           fitsScreen(rect.PointY, rect.AreaH, bounds.screenHeight, bounds.margin) &&
           rect.AreaW >= MinimumWidth(bounds) && rect.AreaH >= MinimumHeight(bounds);
}

bool ChangeX(ItemRect& rect, int x, const AreaBounds& bounds)
{
    if (!fitsScreen(x, rect.AreaW, bounds.screenWidth, bounds.margin))
        return false;
    rect.PointX = x;
    return true;
}

bool ChangeY(ItemRect& rect, int y, const AreaBounds& bounds)
{
    if (!fitsScreen(y, rect.AreaH, bounds.screenHeight, bounds.margin))
        return false;
    rect.PointY = y;
    return true;
}

bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds)
{
    if (width < MinimumWidth(bounds) ||
        !fitsScreen(rect.PointX, width, bounds.screenWidth, bounds.margin))
        return false;
    rect.AreaW = width;
    return true;
}

bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds)
{
    if (height < MinimumHeight(bounds) ||
        !fitsScreen(rect.PointY, height, bounds.screenHeight, bounds.margin))
        return false;
    rect.AreaH = height;
    return true;
}

bool FitAreaToBorder(ItemRect& rect, const AreaBounds& bounds)
{
    rect.AreaW = std::max(rect.AreaW, kMinimumContentWidth);
    rect.AreaH = std::max(rect.AreaH, kMinimumContentHeight);
    if (IsAreaValid(rect, bounds))
        return true;
    rect.AreaW = MinimumWidth(bounds);
    rect.AreaH = MinimumHeight(bounds);
    return bounds.border == 0 || IsAreaValid(rect, bounds);
}

ItemRect LockedAreaRect(const AreaBounds& bounds)
{
    return {bounds.margin, bounds.margin, bounds.screenWidth - 2 * bounds.margin,
            bounds.screenHeight - 2 * bounds.margin};
}

int StepStretch(int stretch, bool up)
{
    int stepped = 0;
    if (stretch % kStretchStep != 0) {
        // To the next step in the click's direction (division truncates toward zero).
        const int truncated = stretch / kStretchStep * kStretchStep;
        const bool truncatedUp = truncated > stretch;
        stepped = truncatedUp == up ? truncated : truncated + (up ? kStretchStep : -kStretchStep);
    } else {
        stepped = stretch + (up ? kStretchStep : -kStretchStep);
    }
    return stepped < kMinimumStretch ? kMinimumStretch / kStretchStep * kStretchStep : stepped;
}

QStringList StrokeColourKeys(int colorType)
{
    switch (colorType) {
    case 0:
        return {QStringLiteral("Red")};
    case 1:
        return {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Yellow")};
    default:
        return {QStringLiteral("Red"),   QStringLiteral("Green"),  QStringLiteral("Yellow"),
                QStringLiteral("Blue"),  QStringLiteral("Orange"), QStringLiteral("Cyan"),
                QStringLiteral("White"), QStringLiteral("Black")};
    }
}

QStringList BackgroundColourKeys(int colorType)
{
    // On two colours the fourth entry lights no plane: it is black there.
    if (colorType == 1)
        return StrokeColourKeys(1) << QStringLiteral("Black");
    return StrokeColourKeys(colorType);
}

} // namespace text
