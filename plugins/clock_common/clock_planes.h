#pragma once

// The LED bit planes of the clock-type items: one plane per colour channel (red, then green, then
// blue; as many as the colour type needs), each a run of rows padded to whole bytes, the leftmost
// LED the most significant bit, a set bit a lit LED.

#include <QImage>

#include <cstdint>
#include <vector>

struct RegionDisplayInfo;

namespace item_frame {
struct ItemPluginTraits;
}

namespace clock_common {

enum class PlaneExchange : std::uint8_t {
    None,
    // A full-colour screen whose green and blue lines are exchanged: a green channel strictly
    // above the threshold lights the blue plane, a blue one the green plane.
    GreenBlue,
};

// The planes of `image` for a screen of `colorType` (0 one, 1 two, 2 three planes): a channel
// at or above `threshold` lights its plane. The controller takes only pictures a multiple of 8
// wide and at least 8 x 6: any other picture gives no planes (an empty vector).
std::vector<std::uint8_t> packPlanes(const QImage& image, int colorType, int threshold,
                                     PlaneExchange exchange = PlaneExchange::None);

// The controller takes a picture's rows on whole bytes of the screen's columns: `picture`, whose
// left edge is screen column `left`, on a black span from `left` rounded down to a multiple of 8
// to its right edge rounded up to one. A null image for an empty picture.
QImage placeOnByteGrid(const QImage& picture, int left);

// A picture placed on the byte grid and packed.
struct GridPlanes
{
    std::vector<std::uint8_t> planes; // colour type + 1 planes, red first; empty: none
    int left = 0;                     // the span's first screen column
    int rowBytes = 0;
    int rows = 0;
    int planeCount = 0;
};
GridPlanes packOnByteGrid(const QImage& picture, int left, int colorType, int threshold,
                          PlaneExchange exchange = PlaneExchange::None);

// The threshold the plug-in packs with on this screen.
int planeThreshold(const item_frame::ItemPluginTraits& traits, const RegionDisplayInfo& display);
// The exchange the plug-in's send data needs on this screen.
PlaneExchange sendPlaneExchange(const item_frame::ItemPluginTraits& traits,
                                const RegionDisplayInfo& display);

} // namespace clock_common
