#pragma once

// The border plug-in's pattern services, without any window: the entries that the item plug-ins
// call while they edit, preview and encode their areas (pattern width, picture, bit planes,
// buffers), and the widths and lengths that a border record derives from its pattern. They keep
// no state of their own, so any thread may call them. The catalogue, the pictures and the planes
// are the program's own (plugin-api/border_pattern_catalog.h, border_pattern_pictures.h).

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace rimglow {

// The width of pattern `index` of `kind` (0 purity, 1 motley, 2 tricolour, where a tricolour
// pattern's width is its group, 1 to 9); 0 for a pattern that does not exist.
int GetPatternInfo(int kind, int index);

// A new picture of pattern `index` from the resource folder `folder`; kind 0 is purity, 1 motley
// and any other kind tricolour. The caller owns it. Null when the pattern does not exist or its
// picture cannot be read or allocated.
QImage* CreatePatternBitmap(const QString& folder, int kind, int index);
// The same from the program's resource folder.
QImage* CreatePatternBitmap(int kind, int index);

// Replaces the contents of `planes` with the red, green and blue planes of `bitmap` (null gives
// none) and deletes `bitmap`; returns the byte count, 0 without `planes`.
int BitmapToPlanes(QImage* bitmap, std::vector<unsigned char>* planes);

// A new zeroed block of `size` bytes, released with delete[]; null for a size below 1 or when
// there is no memory for it.
void* AllocBuffer(int size, int ignored);

// What a border record says of its pattern.
struct PatternSize
{
    int width = 0;  // dots across the border
    int length = 0; // dots along the border

    bool operator==(const PatternSize&) const = default;
};

// Width and length of a purity or motley pattern from the catalogue; 0 and 0 outside it.
PatternSize catalogueSize(int kind, int index);

// Width and length that a border record keeps for tricolour pattern `index`: its group (0 outside
// the catalogue), and a length of 32 below index 125, else 40, but 41 for index 135.
PatternSize tricolorRecordSize(int index);

// Custom pattern bytes seen in place (no copy); empty without data or length.
QByteArray customPatternBytes(const std::uint8_t* data, std::int32_t length);

// The size that custom pattern bytes store at their end: the length is their width, the width
// their height. 0 and 0 when the bytes hold no pattern (border_pattern_pictures.h).
PatternSize customPatternSize(const QByteArray& bytes);

} // namespace rimglow
