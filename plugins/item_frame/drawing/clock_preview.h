#pragma once

// The preview of a clock-type area as LED dots: the area's planes expanded into rows of 24-bit
// pixels (red, green, blue bytes), each row padded to a multiple of 4 bytes, with dark gaps
// between the dots.

#include <cstdint>
#include <optional>
#include <vector>

struct ItemRect;

namespace item_frame {

struct ItemPluginTraits;

// Where the preview's LEDs lie: `left` is the screen column the planes are measured from (their
// rows start at left rounded down to a multiple of 8), width and height the LEDs shown.
struct PreviewArea
{
    int left = 0;
    int width = 0;
    int height = 0;
};

// The LEDs of an area with `borderWidth` (0 when its border is off) inside its rectangle; none
// when nothing is left inside the border, unless the plug-in previews such an area one LED wide.
std::optional<PreviewArea> previewArea(const ItemPluginTraits& traits, const ItemRect& rect,
                                       int borderWidth);

// The buffer RenderPreview returns; it belongs to the plug-in and lives until the next expansion.
class ClockPreviewBuffer
{
public:
    // Expands `planes` (colorType + 1 planes of equal size) at `dotSize` view pixels per LED.
    // Returns the pixel rows and stores the length the plug-in reports in *outLength; null and 0
    // when there are no planes, the dot size is not 1..3 or the colour type is unknown.
    const std::uint8_t* expand(const ItemPluginTraits& traits,
                               const std::vector<std::uint8_t>& planes, const PreviewArea& area,
                               int colorType, int dotSize, int* outLength);
    void clear();

private:
    std::vector<std::uint8_t> m_pixels;
};

} // namespace item_frame
