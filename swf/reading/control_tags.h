#pragma once

// The tag stream of a movie or sprite: tag headers, and the control tags that a timeline plays
// (PlaceObject 1-3, RemoveObject 1-2), read the same way when a movie is checked on loading and
// when its frames are played.

#include "swf/movie.h"
#include "swf/reading/byte_reader.h"

#include <QMap>
#include <QString>

#include <optional>

namespace swf {

namespace tag {
constexpr uint16_t End = 0;
constexpr uint16_t ShowFrame = 1;
constexpr uint16_t DefineShape = 2;
constexpr uint16_t PlaceObject = 4;
constexpr uint16_t RemoveObject = 5;
constexpr uint16_t DefineBits = 6;
constexpr uint16_t JpegTables = 8;
constexpr uint16_t SetBackgroundColor = 9;
constexpr uint16_t DefineBitsLossless = 20;
constexpr uint16_t DefineBitsJpeg2 = 21;
constexpr uint16_t DefineShape2 = 22;
constexpr uint16_t PlaceObject2 = 26;
constexpr uint16_t RemoveObject2 = 28;
constexpr uint16_t DefineShape3 = 32;
constexpr uint16_t DefineBitsJpeg3 = 35;
constexpr uint16_t DefineBitsLossless2 = 36;
constexpr uint16_t DefineSprite = 39;
constexpr uint16_t FrameLabel = 43;
constexpr uint16_t PlaceObject3 = 70;
constexpr uint16_t DefineShape4 = 83;
constexpr uint16_t DefineBitsJpeg4 = 90;
} // namespace tag

struct TagHeader
{
    uint16_t code = 0;
    ByteReader body;
    uint32_t begin = 0; // offset of the tag's header in the stream's bytes
};

// The next tag of `stream`; null at the end or, with `stream` failed, when a header or length runs
// past the end.
std::optional<TagHeader> nextTag(ByteReader& stream);

bool isControlTag(uint16_t code);

// A control tag's fields; null when they do not hold together. Features a placement asks for that
// are not drawn are counted into `skipped` when it is given.
std::optional<ControlTag> readControlTag(uint16_t code, ByteReader body,
                                         QMap<QString, int>* skipped = nullptr);

} // namespace swf
