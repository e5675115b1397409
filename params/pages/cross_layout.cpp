#include "params/pages/cross_layout.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Count = std::int64_t;

// The counts while they are worked on: 64 bits, so that no step wraps whatever was stored.
struct WideLayout
{
    Count topW = 0;
    Count topH = 0;
    Count centreW = 0;
    Count centreH = 0;
    Count bottomW = 0;
    Count bottomH = 0;
};

WideLayout widen(const CrossLayout& layout)
{
    return {layout.topW,    layout.topH,    layout.centreW,
            layout.centreH, layout.bottomW, layout.bottomH};
}

bool isValid(const WideLayout& c)
{
    return c.topW >= 1 && c.topH >= 1 && c.centreW >= 3 && c.centreH >= 1 && c.bottomW >= 1 &&
           c.bottomH >= 1 && c.topW == c.bottomW && c.centreW > c.topW;
}

void repair(WideLayout& c)
{
    c.bottomW = std::max<Count>(c.bottomW, 1);
    c.topW = c.bottomW;
    c.topH = std::max<Count>(c.topH, 1);
    c.bottomH = std::max<Count>(c.bottomH, 1);
    if (c.centreW - c.topW < 1)
        c.centreW = c.topW + 1;
    c.centreH = std::max<Count>(c.centreH, 1);
}

// The limits of a screen's controller model, for one unit size.
struct ModelLimits
{
    Count widthBoards = 0; // unit boards across the model's widest screen
    Count rows = 0;        // unit board rows in its highest screen
    Count capacity = 0;    // points its memory holds, halved with an image background
};

ModelLimits modelLimits(const ScreenInfo& params, CrossUnit unit)
{
    const CardTypeEntry& row = GetCardTypeEntry(params.cardType);
    Count capacity = row.maxPixels;
    if (params.backgroundImageAllowed != 0)
        capacity /= 2;
    return {row.maxWidth / unit.width, row.maxHeight / unit.height, capacity};
}

// No count beyond what the model can show at all: the widest screen's boards across, its rows
// down (at least 1 each). A layout the program itself produced already keeps within these.
void limitEachCount(WideLayout& c, const ModelLimits& limits)
{
    const Count widest = std::max<Count>(limits.widthBoards, 1);
    const Count highest = std::max<Count>(limits.rows, 1);
    for (Count* width : {&c.topW, &c.centreW, &c.bottomW})
        *width = std::min(*width, widest);
    for (Count* height : {&c.topH, &c.centreH, &c.bottomH})
        *height = std::min(*height, highest);
}

// A damaged layout's heights made to fit the model's rows together: the bottom block gives way
// first, then the top, then the centre, none below one row.
void fitHeightsTogether(WideLayout& c, const ModelLimits& limits)
{
    for (Count* height : {&c.bottomH, &c.topH, &c.centreH}) {
        const Count excess = c.topH + c.centreH + c.bottomH - limits.rows;
        if (excess <= 0)
            return;
        *height = std::max<Count>(*height - excess, 1);
    }
}

void limitWidth(WideLayout& c, const ModelLimits& limits, CrossUnit unit, Count maxWidth)
{
    if (c.centreW * unit.width > maxWidth)
        c.centreW = limits.widthBoards;
    if (c.centreW - c.topW < 1)
        c.topW = c.bottomW = c.centreW - 1;
}

void limitRows(WideLayout& c, const ModelLimits& limits, int section)
{
    if (c.topH + c.centreH + c.bottomH <= limits.rows)
        return;
    // The block the user changed gives way; after any other change the bottom block does.
    Count* givesWay = section == kCrossTopHeight      ? &c.topH
                      : section == kCrossCentreHeight ? &c.centreH
                                                      : &c.bottomH;
    const Count others = c.topH + c.centreH + c.bottomH - *givesWay;
    *givesWay = std::max<Count>(limits.rows - others, 1);
}

// The controller keeps half its memory for the points of one frame of every colour plane. The
// boards across that fit are found by dividing in turn, so that a damaged colour count cannot
// make the product wrap.
void limitPoints(WideLayout& c, const ScreenInfo& params, const ModelLimits& limits, CrossUnit unit)
{
    const Count planes = std::max<Count>(Count(params.color) + 1, 1);
    const Count rows = c.topH + c.centreH + c.bottomH;
    const Count fits = limits.capacity / 2 / rows / planes / unit.height / unit.width;
    if (c.centreW > fits)
        c.centreW = fits;
}

CrossUnit atLeastOne(CrossUnit unit)
{
    return {std::max(unit.width, 1), std::max(unit.height, 1)};
}

void writeRectangles(ScreenInfo& params, const CrossLayout& l, CrossUnit unit)
{
    params.crossTopX = unit.width * (l.centreW - l.topW) / 2;
    params.crossTopY = 0;
    params.crossTopWidth = unit.width * l.topW;
    params.crossTopHeight = unit.height * l.topH;
    params.crossCenterX = 0;
    params.crossCenterY = params.crossTopHeight;
    params.crossCenterWidth = unit.width * l.centreW;
    params.crossCenterHeight = unit.height * l.centreH;
    params.crossBottomX = unit.width * (l.centreW - l.bottomW) / 2;
    params.crossBottomY = params.crossTopHeight + params.crossCenterHeight;
    params.crossBottomWidth = unit.width * l.bottomW;
    params.crossBottomHeight = unit.height * l.bottomH;
    params.width = unit.width * l.centreW;
    params.height = unit.height * (l.topH + l.centreH + l.bottomH);
}

} // namespace

int* CountOfSection(CrossLayout& layout, int section)
{
    switch (section) {
    case kCrossTopWidth:
        return &layout.topW;
    case kCrossTopHeight:
        return &layout.topH;
    case kCrossCentreWidth:
        return &layout.centreW;
    case kCrossCentreHeight:
        return &layout.centreH;
    case kCrossBottomWidth:
        return &layout.bottomW;
    case kCrossBottomHeight:
        return &layout.bottomH;
    default:
        return nullptr;
    }
}

bool IsWidthSection(int section)
{
    return section == kCrossTopWidth || section == kCrossCentreWidth ||
           section == kCrossBottomWidth;
}

void SetBoardCount(CrossLayout& layout, int section, int boards)
{
    int* count = CountOfSection(layout, section);
    if (!count)
        return;
    *count = boards;
    // The top and bottom blocks are always as wide as each other.
    if (section == kCrossTopWidth)
        layout.bottomW = boards;
    else if (section == kCrossBottomWidth)
        layout.topW = boards;
}

void SetPixelCount(CrossLayout& layout, int section, int pixels, CrossUnit unit)
{
    unit = atLeastOne(unit);
    SetBoardCount(layout, section, pixels / (IsWidthSection(section) ? unit.width : unit.height));
}

void StepCount(CrossLayout& layout, int section, int delta)
{
    if (const int* count = CountOfSection(layout, section))
        SetBoardCount(layout, section, *count - delta);
}

void UpdateLayout(CrossLayout& layout, ScreenInfo& params, CrossUnit unit, int section)
{
    unit = atLeastOne(unit);
    const ModelLimits limits = modelLimits(params, unit);
    WideLayout c = widen(layout);
    limitEachCount(c, limits);
    if (!isValid(c))
        repair(c);
    limitWidth(c, limits, unit, GetCardTypeEntry(params.cardType).maxWidth);
    limitRows(c, limits, section);
    // Only counts that were out of the model's range before this change can leave too many rows.
    fitHeightsTogether(c, limits);
    limitPoints(c, params, limits, unit);
    if (!isValid(c) && c.centreW - c.topW < 1)
        c.topW = c.bottomW = c.centreW - 1;
    if (!isValid(c))
        repair(c);
    // Every count is now within the model's width and rows, so each fits an int.
    layout = {int(c.topW),    int(c.topH),    int(c.centreW),
              int(c.centreH), int(c.bottomW), int(c.bottomH)};
    writeRectangles(params, layout, unit);
}

void LoadParams(CrossLayout& layout, ScreenInfo& params, CrossUnit unit)
{
    unit = atLeastOne(unit);
    WideLayout c{params.crossTopWidth / unit.width,    params.crossTopHeight / unit.height,
                 params.crossCenterWidth / unit.width, params.crossCenterHeight / unit.height,
                 params.crossBottomWidth / unit.width, params.crossBottomHeight / unit.height};
    const ModelLimits limits = modelLimits(params, unit);
    limitEachCount(c, limits);
    fitHeightsTogether(c, limits);
    layout = {int(c.topW),    int(c.topH),    int(c.centreW),
              int(c.centreH), int(c.bottomW), int(c.bottomH)};
    UpdateLayout(layout, params, unit, kCrossCentreWidth);
}

CrossTotals CrossLayoutTotals(const CrossLayout& layout, CrossUnit unit)
{
    const int boardPixels = unit.height * unit.width;
    CrossTotals totals;
    totals.topBoards = layout.topH * layout.topW;
    totals.centreBoards = layout.centreH * layout.centreW;
    totals.bottomBoards = layout.bottomW * layout.bottomH;
    totals.topPixels = totals.topBoards * boardPixels;
    totals.centrePixels = totals.centreBoards * boardPixels;
    totals.bottomPixels = totals.bottomBoards * boardPixels;
    return totals;
}

namespace {

// The cells of one block along one side of the full-size layout: `unit` pixels each from `start`,
// each lit but for its first and last pixel.
struct CellRun
{
    std::int64_t start = 0;
    std::int64_t length = 0;
    std::int64_t unit = 1;
};

// The lit pixels of the run before position `x`.
std::int64_t litBefore(const CellRun& run, std::int64_t x)
{
    const std::int64_t inside = std::clamp<std::int64_t>(x - run.start, 0, run.length);
    const std::int64_t litPerCell = std::max<std::int64_t>(run.unit - 2, 0);
    return inside / run.unit * litPerCell +
           std::clamp<std::int64_t>(inside % run.unit - 1, 0, litPerCell);
}

// The same at a position between pixels: the pixel it lies in counts by the part before it.
double litBefore(const CellRun& run, double x)
{
    const double whole = std::floor(x);
    const std::int64_t at = std::int64_t(whole);
    return double(litBefore(run, at)) +
           (x - whole) * double(litBefore(run, at + 1) - litBefore(run, at));
}

// For each picture pixel along one side, the share of its span of the full-size layout that the
// run lights. A red rectangle per board drawn at full size and then scaled down averages to the
// same share; counting along each side alone keeps a 16384-dot screen as quick to picture as a
// small one.
std::vector<double> litShare(const CellRun& run, std::int64_t fullLength, int pictureLength)
{
    std::vector<double> share(size_t(pictureLength), 0.0);
    const double step = double(fullLength) / pictureLength;
    for (int p = 0; p < pictureLength; ++p)
        share[size_t(p)] = (litBefore(run, (p + 1) * step) - litBefore(run, p * step)) / step;
    return share;
}

struct BlockRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace

QImage DrawCrossPicture(const ScreenInfo& params, CrossUnit unit)
{
    unit = atLeastOne(unit);
    QImage picture(kCrossPictureSide, kCrossPictureSide, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::int64_t fullWidth = params.width;
    const std::int64_t fullHeight = params.height;
    if (fullWidth < 1 || fullHeight < 1)
        return picture;
    const int side = kCrossPictureSide;
    const int shownWidth = fullWidth > fullHeight
                               ? side
                               : int(std::max<std::int64_t>(fullWidth * side / fullHeight, 1));
    const int shownHeight = fullWidth > fullHeight
                                ? int(std::max<std::int64_t>(fullHeight * side / fullWidth, 1))
                                : side;
    const int left = (side - shownWidth) / 2;
    const int top = (side - shownHeight) / 2;

    const std::array<BlockRect, 3> blocks{
        BlockRect{params.crossTopX, params.crossTopY, params.crossTopWidth, params.crossTopHeight},
        BlockRect{params.crossCenterX, params.crossCenterY, params.crossCenterWidth,
                  params.crossCenterHeight},
        BlockRect{params.crossBottomX, params.crossBottomY, params.crossBottomWidth,
                  params.crossBottomHeight}};
    std::vector<double> red(size_t(shownWidth) * size_t(shownHeight), 0.0);
    for (const BlockRect& block : blocks) {
        const std::vector<double> across =
            litShare({block.x, block.width, unit.width}, fullWidth, shownWidth);
        const std::vector<double> down =
            litShare({block.y, block.height, unit.height}, fullHeight, shownHeight);
        for (int y = 0; y < shownHeight; ++y)
            for (int x = 0; x < shownWidth; ++x)
                red[size_t(y) * size_t(shownWidth) + size_t(x)] +=
                    down[size_t(y)] * across[size_t(x)];
    }
    for (int y = 0; y < shownHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(top + y));
        for (int x = 0; x < shownWidth; ++x) {
            const double share = std::min(red[size_t(y) * size_t(shownWidth) + size_t(x)], 1.0);
            line[left + x] = qRgb(int(share * 255.0 + 0.5), 0, 0);
        }
    }
    return picture;
}
