#include "control_tags.h"

#include "records.h"

namespace swf {

namespace {

constexpr uint32_t ShortLengthMask = 0x3F;
constexpr int CodeShift = 6;

// PlaceObject2 and 3 flags, the first byte.
constexpr uint8_t HasClipDepth = 0x40;
constexpr uint8_t HasName = 0x20;
constexpr uint8_t HasRatio = 0x10;
constexpr uint8_t HasColorTransform = 0x08;
constexpr uint8_t HasMatrix = 0x04;
constexpr uint8_t HasCharacter = 0x02;
constexpr uint8_t Move = 0x01;
// PlaceObject3, the second byte.
constexpr uint8_t HasImage = 0x10;
constexpr uint8_t HasClassName = 0x08;
constexpr uint8_t HasBlendMode = 0x02;
constexpr uint8_t HasFilterList = 0x01;

void count(QMap<QString, int>* skipped, const char* feature)
{
    if (skipped)
        ++(*skipped)[QString::fromLatin1(feature)];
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
    // What follows (filters, blend mode, clip actions) is not drawn and not read.
    if (flags2 & HasFilterList)
        count(skipped, "filters");
    if (flags2 & HasBlendMode)
        count(skipped, "blend modes");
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
