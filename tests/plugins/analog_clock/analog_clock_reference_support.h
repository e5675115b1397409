#pragma once

// An analog clock worked out from the controller's drawing rules alone, beside the plug-in: the
// face geometry, the marks, numerals and hands, the date and week texts, the pixels of a face
// that draws no text, the planes the controller receives and block H. Tests compare lxtool's
// commands and compiled images with it, so nothing here calls the plug-in.

#include "plugin-api/item/item_params_clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace analogclockref {

struct Face
{
    int width = 0;
    int height = 0;
    int cx = 0;
    int cy = 0;
    int radius = 0;
};
// The face inside the area's border.
Face faceOf(const DialItemParams& clock);
int borderWidthOf(const DialItemParams& clock);

// A shifted moment as the clock shows it; weekDay 0 is Sunday.
struct Moment
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekDay = 0;
};
// "YYYY-MM-DDTHH:MM:SS".
QString isoText(const Moment& moment);
// `moment` (a UTC reading) plus `seconds`, in UTC: the shifted time where the zone has no
// daylight-saving changes.
Moment addSecondsUtc(const Moment& moment, std::int64_t seconds);

// The date text of format 0..10 and the week name of language 0..12; empty for other values.
QString dateText(int format, const Moment& moment);
QString weekText(int language, const Moment& moment);

// The lines `lxtool dial-layout` prints for the clock at the shifted moment.
QStringList layoutLines(const DialItemParams& clock, const Moment& shifted);

// A face's pixels, 0xRRGGBB, row after row.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};
// The face of a clock that draws no text: marks of style 0 (none for style 7 and above), and in
// the preview the three hands at `shifted`. The background picture is left out.
Pixels drawFace(const DialItemParams& clock, bool preview, const Moment& shifted);

// The face packed into planes of screen-aligned rows, red first (one plane for colour type 0,
// two for 1, three for 2), starting at screen column `left`.
struct Planes
{
    int count = 0;
    int rows = 0;
    int rowBytes = 0;
    QByteArray bytes;
};
Planes packPlanes(const Pixels& face, int left, int colourType);
// The face's left screen column in the send data and in the preview.
int sendLeft(const DialItemParams& clock);
int previewLeft(const DialItemParams& clock);

// The clock with every colour index as a full-colour screen with blue and green swapped receives
// it: green and blue, yellow and magenta trade places.
DialItemParams withSwappedColours(const DialItemParams& clock);

// Block H of the send data for face planes of `planesLength` bytes.
QByteArray blockH(const DialItemParams& clock, int planesLength);

} // namespace analogclockref
