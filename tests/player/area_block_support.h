#pragma once

// Area data blocks and pictures for the player tests: blocks written byte by byte as a plug-in
// writes them, and planes shown as rows of '#' (lit) and '.' (dark).

#include "player/area_planes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace blocktest {

using Bytes = std::vector<std::uint8_t>;
using Picture = std::vector<std::string>;

struct Header
{
    char mode = '0';
    AreaGeometry area{0, 0, 8, 4};
    int display = 0;
    int speed = 1;
    int clear = 201;
    int clearSpeed = 1;
    int dwell = 0;
    int textEnd = 0;
    // The data length written into bytes 32-35; the data's own size when unset.
    std::optional<std::uint32_t> dataLength;
};

struct Page
{
    int display = 0;
    int clear = 201;
    int speed = 1;
    int clearSpeed = 1;
    int dwell = 0;
    int frameCount = 1;
    bool still = false;
};

// One frame of `planes` planes whose pixel (plane, r, c) is lit where `lit` says so.
Bytes frame(const AreaGeometry& area, int planes,
            const std::function<bool(int plane, int r, int c)>& lit);
// A one-plane frame whose only lit pixels are the marker `n` in row 0 (columns 0..n-1): frames
// that a test can tell apart.
Bytes markedFrame(const AreaGeometry& area, int n);
Bytes pageHeader(const Page& page);
Bytes block(const Header& header, const Bytes& data);
Bytes concat(const std::vector<Bytes>& parts);

Picture picture(const AreaPlanes& planes, int plane = 0);
// Planes with plane 0 drawn from `rows` ('#' lit).
AreaPlanes planesOf(const AreaGeometry& area, const Picture& rows);
// Planes whose every plane has pixel (r, c) lit where `lit` says so.
AreaPlanes planesWhere(const AreaGeometry& area, int planes,
                       const std::function<bool(int r, int c)>& lit);

} // namespace blocktest
