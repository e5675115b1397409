#include "params/pages/fit_size.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"

#include <algorithm>
#include <cstdint>

namespace {

// Lengths the controller's limits allow, before rounding to unit boards.
struct FitLimits
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

FitLimits limitToModel(const ScreenInfo& params)
{
    const CardTypeEntry& row = GetCardTypeEntry(params.cardType);
    std::uint32_t capacity = static_cast<std::uint32_t>(row.maxPixels);
    if (params.backgroundImageAllowed)
        capacity /= 2; // the background image takes half of the controller's memory
    std::uint32_t w = std::min(static_cast<std::uint32_t>(params.width),
                               static_cast<std::uint32_t>(row.maxWidth));
    const std::uint32_t h = std::min(static_cast<std::uint32_t>(params.height),
                                     static_cast<std::uint32_t>(row.maxHeight));
    const std::uint32_t planes = static_cast<std::uint32_t>(params.color) + 1u;
    // When h x planes wraps to 0 the product does too, so the division is never by 0.
    if (h * w * planes > capacity)
        w = capacity / (h * planes);
    return {w, h};
}

// Grown by whole units to at least `minimum` and one unit, then cut down to whole units.
std::uint32_t wholeUnits(std::uint32_t length, std::uint32_t unit, std::uint32_t minimum)
{
    while (length < minimum || length < unit)
        length += unit;
    return length / unit * unit;
}

} // namespace

FitSizeDisplay FitSize(ScreenInfo& params, int unitWidth, int unitHeight)
{
    const std::uint32_t uw = static_cast<std::uint32_t>(std::max(unitWidth, 1));
    const std::uint32_t uh = static_cast<std::uint32_t>(std::max(unitHeight, 1));
    const FitLimits limits = limitToModel(params);
    params.width = static_cast<int>(wholeUnits(limits.width, uw, 16));
    params.height = static_cast<int>(wholeUnits(limits.height, uh, 8));

    FitSizeDisplay display;
    display.width = params.width;
    display.height = params.height;
    display.across = static_cast<int>(static_cast<std::uint32_t>(params.width) / uw);
    display.down = static_cast<int>(static_cast<std::uint32_t>(params.height) / uh);
    display.boards = display.down * display.across;
    display.points = params.height * params.width;
    return display;
}

QString describeFitSize(const FitSizeDisplay& display)
{
    return QStringLiteral("width %1 height %2 across %3 down %4 boards %5 points %6")
        .arg(display.width)
        .arg(display.height)
        .arg(display.across)
        .arg(display.down)
        .arg(display.boards)
        .arg(display.points);
}
