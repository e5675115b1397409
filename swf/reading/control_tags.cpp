#include "swf/reading/control_tags.h"

#include "swf/reading/records.h"

#include <iterator>

namespace swf {

namespace {

constexpr uint32_t ShortLengthMask = 0x3F;
constexpr int CodeShift = 6;

// PlaceObject2 and 3 flags, the first byte.
constexpr uint8_t HasClipActions = 0x80;
constexpr uint8_t HasClipDepth = 0x40;
constexpr uint8_t HasName = 0x20;
constexpr uint8_t HasRatio = 0x10;
constexpr uint8_t HasColorTransform = 0x08;
constexpr uint8_t HasMatrix = 0x04;
constexpr uint8_t HasCharacter = 0x02;
constexpr uint8_t Move = 0x01;
// PlaceObject3, the second byte.
constexpr uint8_t HasVisible = 0x20;
constexpr uint8_t HasImage = 0x10;
constexpr uint8_t HasClassName = 0x08;
constexpr uint8_t HasCacheAsBitmap = 0x04;
constexpr uint8_t HasBlendMode = 0x02;
constexpr uint8_t HasFilterList = 0x01;

// Filters by id: the bytes after the id, for those of a fixed size.
constexpr int FixedFilterBytes[] = {23, 9, 15, 27, -1, -1, 80, -1};
constexpr uint8_t GradientGlowFilter = 4;
constexpr uint8_t ConvolutionFilter = 5;
constexpr uint8_t GradientBevelFilter = 7;
constexpr int GradientFilterBytesPerColour = 5; // a colour and its ratio
constexpr int GradientFilterTailBytes = 19;     // blur, angle, distance, strength, flags
constexpr int ConvolutionHeadBytes = 8;         // divisor and bias
constexpr int ConvolutionTailBytes = 5;         // default colour and flags
constexpr int FloatBytes = 4;

void count(QMap<QString, int>* skipped, const char* feature)
{
    if (skipped)
        ++(*skipped)[QString::fromLatin1(feature)];
}

// Steps over one filter of a filter list; fails the reader on an unknown one.
void skipFilter(ByteReader& reader)
{
    const uint8_t id = reader.u8();
    if (id == GradientGlowFilter || id == GradientBevelFilter) {
        const int colours = reader.u8();
        reader.skip(colours * GradientFilterBytesPerColour + GradientFilterTailBytes);
    } else if (id == ConvolutionFilter) {
        const int columns = reader.u8();
        const int rows = reader.u8();
        reader.skip(ConvolutionHeadBytes + columns * rows * FloatBytes + ConvolutionTailBytes);
    } else if (id < std::size(FixedFilterBytes) && FixedFilterBytes[id] > 0) {
        reader.skip(FixedFilterBytes[id]);
    } else {
        reader.fail();
    }
}

// The visible flag of PlaceObject3, after the filters, blend mode and bitmap caching that are
// not drawn. Read from a copy: fields that do not hold together here leave the object visible
// and the placement as good as before.
std::optional<bool> readVisible(ByteReader reader, uint8_t flags2)
{
    if (!(flags2 & HasVisible))
        return std::nullopt;
    if (flags2 & HasFilterList) {
        const int filters = reader.u8();
        for (int i = 0; i < filters && reader.ok(); ++i)
            skipFilter(reader);
    }
    if (flags2 & HasBlendMode)
        reader.u8();
    if (flags2 & HasCacheAsBitmap)
        reader.u8();
    const bool visible = reader.u8() != 0;
    return reader.ok() ? std::optional<bool>(visible) : std::nullopt;
}

std::optional<ControlTag> readPlaceObject1(ByteReader& body)
{
    PlaceObject place;
    place.characterId = body.u16();
    place.depth = body.u16();
    place.matrix = readMatrix(body);
    if (!body.atEnd())
        place.colorTransform = readColorTransform(body, false);
    if (!body.ok())
        return std::nullopt;
    return place;
}

// PlaceObject2 and 3: `flags2` is 0 for PlaceObject2.
std::optional<ControlTag> readPlaceObject2Or3(ByteReader& body, bool third,
                                              QMap<QString, int>* skipped)
{
    PlaceObject place;
    const uint8_t flags = body.u8();
    const uint8_t flags2 = third ? body.u8() : 0;
    place.depth = body.u16();
    place.move = flags & Move;
    if ((flags2 & HasClassName) || ((flags2 & HasImage) && (flags & HasCharacter)))
        body.string();
    if (flags & HasCharacter)
        place.characterId = body.u16();
    if (flags & HasMatrix)
        place.matrix = readMatrix(body);
    if (flags & HasColorTransform)
        place.colorTransform = readColorTransform(body, true);
    if (flags & HasRatio)
        body.u16();
    if (flags & HasName)
        body.string();
    if (flags & HasClipDepth) {
        body.u16();
        place.clipLayer = true;
        count(skipped, "clip layers");
    }
    // Of what follows only the visible flag is drawn; filters, blend modes and the scripts of
    // clip actions are not.
    place.visible = readVisible(body, flags2);
    if (flags2 & HasFilterList)
        count(skipped, "filters");
    if (flags2 & HasBlendMode)
        count(skipped, "blend modes");
    if (flags & HasClipActions)
        count(skipped, "clip actions");
    if (!body.ok())
        return std::nullopt;
    return place;
}

} // namespace

std::optional<TagHeader> nextTag(ByteReader& stream)
{
    if (stream.atEnd())
        return std::nullopt;
    TagHeader header;
    header.begin = uint32_t(stream.position());
    const uint16_t codeAndLength = stream.u16();
    header.code = codeAndLength >> CodeShift;
    uint32_t length = codeAndLength & ShortLengthMask;
    if (length == ShortLengthMask)
        length = stream.u32();
    if (!stream.ok() || length > quint64(stream.remaining())) {
        stream.fail();
        return std::nullopt;
    }
    header.body = stream.sub(length);
    return header;
}

bool isControlTag(uint16_t code)
{
    return code == tag::PlaceObject || code == tag::PlaceObject2 || code == tag::PlaceObject3 ||
           code == tag::RemoveObject || code == tag::RemoveObject2;
}

std::optional<ControlTag> readControlTag(uint16_t code, ByteReader body,
                                         QMap<QString, int>* skipped)
{
    switch (code) {
    case tag::PlaceObject:
        return readPlaceObject1(body);
    case tag::PlaceObject2:
    case tag::PlaceObject3:
        return readPlaceObject2Or3(body, code == tag::PlaceObject3, skipped);
    case tag::RemoveObject:
    case tag::RemoveObject2: {
        if (code == tag::RemoveObject)
            body.u16(); // the character id: the depth alone says what goes
        RemoveObject remove;
        remove.depth = body.u16();
        if (!body.ok())
            return std::nullopt;
        return remove;
    }
    default:
        return std::nullopt;
    }
}

} // namespace swf
