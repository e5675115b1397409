#include "plugins/hypertext/hypertext_form.h"

#include "plugin-api/region_records.h"
#include "plugins/common/speed_list.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/hypertext/hypertext_render.h"

#include <algorithm>

namespace hypertext {

namespace {

// A page keeps at least this many LEDs inside its border.
constexpr int kMinimumContentWidth = 16;
constexpr int kMinimumContentHeight = 8;

int shownSpeed(int stored)
{
    return SpeedChoices()[std::size_t(SpeedEntryIndex(stored))];
}

// The area from `start` on `size` long, with the margin on both sides, lies within the screen.
bool fitsWithMargins(qint64 start, qint64 size, int screenSize, int margin)
{
    return start >= 0 && start + size + 2 * qint64(margin) <= screenSize;
}

// The area lies inside the screen less the margin on every side.
bool insideMargins(const ItemRect& rect, const AreaBounds& bounds)
{
    const auto inside = [&](qint64 start, qint64 size, int screenSize) {
        return start >= bounds.margin && start + size <= qint64(screenSize) - bounds.margin;
    };
    return inside(rect.PointX, rect.AreaW, bounds.screenWidth) &&
           inside(rect.PointY, rect.AreaH, bounds.screenHeight);
}

} // namespace

PageControls ShownControls(const HyperTextPage& page)
{
    return {page.FileName,
            shownSpeed(page.dispSpeed),
            shownSpeed(page.clearSpeed),
            page.dwellTime,
            page.dispEffect,
            page.clearEffect};
}

void StoreControls(const PageControls& controls, HyperTextPage& page)
{
    page.FileName = controls.path;
    page.dispSpeed = controls.speed;
    page.clearSpeed = controls.clearSpeed;
    page.dwellTime = std::clamp(controls.dwell, 0, kMaxDwell_s);
    page.dispEffect = controls.displayEffect;
    page.clearEffect = controls.clearEffect;
}

int DwellOfText(const QString& text)
{
    bool number = false;
    const qint64 dwell = text.trimmed().toLongLong(&number);
    return number ? int(std::clamp<qint64>(dwell, 0, kMaxDwell_s)) : 0;
}

bool IsStillDisplay(int displayEffect, int clearEffect)
{
    return displayEffect == kStillDisplay && clearEffect == kNoClear;
}

bool IsRandomDisplay(int displayEffect, int clearEffect)
{
    return displayEffect == kRandomEffect && clearEffect == kRandomEffect;
}

bool ApplyEffectChosen(PageControls& controls)
{
    if (IsContinuousEffect(controls.displayEffect)) {
        controls.dwell = 0;
        return false;
    }
    if (controls.dwell == 0)
        controls.dwell = kDefaultDwell_s;
    return true;
}

int ContinuousEffectOf(MoveDirection direction)
{
    switch (direction) {
    case MoveDirection::Left:
        return kContinuousLeft;
    case MoveDirection::Right:
        return kContinuousRight;
    case MoveDirection::Up:
        break;
    }
    return kContinuousUp;
}

MoveDirection DirectionOf(int displayEffect)
{
    if (displayEffect == kContinuousLeft)
        return MoveDirection::Left;
    if (displayEffect == kContinuousRight)
        return MoveDirection::Right;
    return MoveDirection::Up;
}

bool AllowsEndToEnd(int displayEffect)
{
    return displayEffect == kContinuousLeft;
}

std::optional<PageControls> SelectPage(PageSelection& selection, const PageControls& shown,
                                       int index)
{
    HyperTextItemParams& params = *selection.params;
    if (index < 0 || index >= params.ItemCount)
        return std::nullopt;
    if (selection.shownPage >= 0 && selection.shownPage < params.ItemCount)
        StoreControls(shown, params.pages[selection.shownPage]);
    params.SelectItem = index;
    selection.shownPage = index;
    return ShownControls(params.pages[index]);
}

AddResult AddPage(PageSelection& selection, const PageControls& shown, const QString& path)
{
    HyperTextItemParams& params = *selection.params;
    if (selection.shownPage >= 0 && selection.shownPage < params.ItemCount)
        StoreControls(shown, params.pages[selection.shownPage]);
    if (const std::optional<QString> refusal = AppendPage(params, path))
        return {std::nullopt, *refusal};
    selection.shownPage = params.SelectItem;
    return {ShownControls(params.pages[params.SelectItem]), {}};
}

bool OffersColourFilter(const QString& path)
{
    const std::optional<std::int32_t> kind = PageKindOf(path);
    return kind && *kind != kRichTextPage;
}

AreaBounds BoundsOf(const HyperTextItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context)
{
    return {display.nScreenWidth, display.nScreenHeight, context.nBorderWidth,
            HypertextBorderWidth(params)};
}

bool ChangeX(ItemRect& rect, int x, const AreaBounds& bounds)
{
    if (!fitsWithMargins(x, rect.AreaW, bounds.screenWidth, bounds.margin))
        return false;
    rect.PointX = x;
    return true;
}

bool ChangeY(ItemRect& rect, int y, const AreaBounds& bounds)
{
    if (!fitsWithMargins(y, rect.AreaH, bounds.screenHeight, bounds.margin))
        return false;
    rect.PointY = y;
    return true;
}

bool ChangeWidth(ItemRect& rect, int width, const AreaBounds& bounds)
{
    if (width < 2 * bounds.border + kMinimumContentWidth ||
        !fitsWithMargins(rect.PointX, width, bounds.screenWidth, bounds.margin))
        return false;
    rect.AreaW = width;
    return true;
}

bool ChangeHeight(ItemRect& rect, int height, const AreaBounds& bounds)
{
    // A typed height keeps as much inside the border as a typed width.
    if (height < 2 * bounds.border + kMinimumContentWidth ||
        !fitsWithMargins(rect.PointY, height, bounds.screenHeight, bounds.margin))
        return false;
    rect.AreaH = height;
    return true;
}

bool FitAreaToBorder(ItemRect& rect, const AreaBounds& bounds)
{
    const int minimumWidth = 2 * bounds.border + kMinimumContentWidth;
    const int minimumHeight = 2 * bounds.border + kMinimumContentHeight;
    rect.AreaW = std::max(rect.AreaW, kMinimumContentWidth);
    rect.AreaH = std::max(rect.AreaH, kMinimumContentHeight);
    if (insideMargins(rect, bounds) && rect.AreaW >= minimumWidth && rect.AreaH >= minimumHeight)
        return true;
    rect.AreaW = minimumWidth;
    rect.AreaH = minimumHeight;
    return bounds.border == 0 || insideMargins(rect, bounds);
}

} // namespace hypertext
