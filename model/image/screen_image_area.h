#pragma once

// The block of one area in a screen image: a 40-byte header, the bytes its item plug-in made, the
// planes of the area's own magic border and, for the text kinds (1 and 2), six background bytes.

#include "model/area/area_rect.h"
#include "model/area/params/region_params.h"
#include "model/image/screen_image_border.h"

#include <QByteArrayView>

class ImageBuffer;

struct AreaBlock
{
    int kind = 0;
    AreaRect rect; // LED dots
    AreaImageFields fields;
    QByteArrayView content; // the plug-in's bytes
    // The planes of the area's border; null when the area has no border record (no border, or a
    // custom one without a usable pattern).
    const QByteArray* borderPlanes = nullptr;
};

constexpr int kAreaHeaderLength = 40;

// The planes of the area's own magic border, from the border fields of its block; status NoPattern
// when it has none.
BorderPlanes BuildBorderPlanes(const AreaImageFields& fields);

// The controller's item code of an area kind: an ASCII digit; 0 for a kind outside 1..12.
char areaItemCode(int kind);

// Appends the area's block at the end of `image`.
void appendAreaBlock(ImageBuffer& image, const AreaBlock& area);
