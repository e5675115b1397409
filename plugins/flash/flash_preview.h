#pragma once

// The Flash area's preview picture: one page (one captured frame) of the area drawn as LED dots,
// with the page count the canvas toolbar shows. The page shows the movie frame that the same
// slot of the area's data shows, so the preview and the controller agree.

#include "plugin-api/item/item_params_flash.h"

#include <cstdint>
#include <optional>
#include <vector>

struct RegionDisplayInfo;

namespace myflash {
class CFlash;
}

namespace flash {

struct MovieArea;

struct PreviewPage
{
    int page = 1; // 1-based
    int pageCount = 1;
    int movieFrame = 0; // 0-based
};

// The page shown for the requested page of a movie of `totalFrames` (none: no movie); a page
// outside 1..page count shows page 1.
PreviewPage previewPage(const FlashItemParams& params, int requested,
                        std::optional<long> totalFrames);

// One frame's planes (red, green, blue; the screen's colour type) as 24-bit rows of
// (zoom x W) x (zoom x H) pixels (red, green, blue bytes), each row padded to 4 bytes. A lit LED
// takes its planes' colour, a dark one grey; at zoom 2 and 3 the LED's colour fills the top-left
// 1 x 1 or 2 x 2 pixels of its cell, the rest is black.
void drawLedDots(const std::uint8_t* planes, const MovieArea& area, int colorType, int zoom,
                 std::vector<std::uint8_t>& rows);

// Draws the preview pages of an area into a buffer it keeps until the next call.
class PreviewRenderer
{
public:
    // The requested page's picture from `movie` (null: a dark area), or null for an area without
    // inner pixels or one over the size limit; `shown` receives the page and the page count.
    const std::vector<std::uint8_t>* render(int requested, const FlashItemParams& params,
                                            const RegionDisplayInfo& display,
                                            myflash::CFlash* movie, PreviewPage& shown);

private:
    std::vector<std::uint8_t> m_planes;
    std::vector<std::uint8_t> m_rows;
};

} // namespace flash
