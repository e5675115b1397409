#pragma once

// The border plug-in's pattern services, without any window: the entries that the item plug-ins
// call while they edit, preview and encode their areas (pattern width, picture, bit planes,
// buffers), and the widths and lengths that a border record derives from its pattern. They keep
// no state of their own, so any thread may call them. The catalogue, the pictures, the planes and
// the sizes a record derives are the program's own (plugin-api/border/border_pattern_catalog.h,
// border_pattern_pictures.h, border_pattern_size.h).

#include "plugin-api/border/border_pattern_size.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace border {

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

// Custom pattern bytes seen in place (no copy); empty without data or length.
QByteArray customPatternBytes(const std::uint8_t* data, std::int32_t length);

} // namespace border
