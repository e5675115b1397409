#include "swf/reading/movie_reader.h"

#include "swf/reading/bitmap_reader.h"
#include "swf/reading/control_tags.h"
#include "swf/reading/records.h"
#include "swf/reading/shape_reader.h"
#include "swf/reading/tag_kinds.h"

#include "platform/small_file.h"

#include <unordered_set>

namespace swf {

namespace {

constexpr double FrameRateScale = 256.0; // 8.8 fixed point

int shapeVersion(uint16_t code)
{
    switch (code) {
    case tag::DefineShape2:
        return 2;
    case tag::DefineShape3:
        return 3;
    case tag::DefineShape4:
        return 4;
    default:
        return 1;
    }
}

class MovieReader
{
public:
    explicit MovieReader(Movie& movie)
        : m_movie(movie)
    {}

    SwfError read()
    {
        ByteReader stream(m_movie.body);
        m_movie.stage = readRect(stream);
        m_movie.frameRate = stream.u16() / FrameRateScale;
        m_movie.declaredFrameCount = stream.u16();
        if (!stream.ok())
            return SwfError::TruncatedHeader;
        if (const SwfError error = readTimeline(stream, m_movie.timeline, false);
            error != SwfError::None)
            return error;
        return checkNesting();
    }

private:
    // The tags of the main timeline or of a sprite, up to End or the end of the stream. A sprite's
    // stream is a part of the body whose positions count from its own start.
    SwfError readTimeline(ByteReader& stream, Timeline& timeline, bool inSprite)
    {
        const uint32_t offset = stream.offsetIn(m_movie.body);
        uint32_t frameBegin = uint32_t(stream.position()) + offset;
        bool frameHasTags = false;
        while (std::optional<TagHeader> header = nextTag(stream)) {
            countKind(header->code);
            if (header->code == tag::End)
                break;
            if (header->code == tag::ShowFrame) {
                if (const SwfError error = addFrame(timeline, frameBegin, header->begin + offset);
                    error != SwfError::None)
                    return error;
                frameBegin = uint32_t(stream.position()) + offset;
                frameHasTags = false;
                continue;
            }
            frameHasTags = true;
            const SwfError error =
                inSprite ? readSpriteTag(*header, timeline) : readMovieTag(*header, timeline);
            if (error != SwfError::None)
                return error;
        }
        if (!stream.ok())
            return SwfError::TruncatedTag;
        // Tags after the last frame still show, as a frame of their own.
        if (frameHasTags)
            return addFrame(timeline, frameBegin, uint32_t(stream.position()) + offset);
        return SwfError::None;
    }

    SwfError addFrame(Timeline& timeline, uint32_t begin, uint32_t end)
    {
        if (++m_frames > MaxFrames)
            return SwfError::TooComplex;
        timeline.frames.push_back({begin, end});
        return SwfError::None;
    }

    void countKind(uint16_t code)
    {
        TagKindCount& kind = m_movie.tagKinds[code];
        ++kind.count;
        kind.skipped = !isTagKindHandled(code);
    }

    SwfError readSpriteTag(const TagHeader& header, Timeline& timeline)
    {
        if (isControlTag(header.code))
            return checkControlTag(header);
        if (header.code == tag::FrameLabel)
            readLabel(header, timeline);
        return SwfError::None;
    }

    SwfError readMovieTag(const TagHeader& header, Timeline& timeline)
    {
        ByteReader body = header.body;
        switch (header.code) {
        case tag::SetBackgroundColor:
            m_movie.background = readRgb(body);
            return body.ok() ? SwfError::None : SwfError::BadTag;
        case tag::DefineShape:
        case tag::DefineShape2:
        case tag::DefineShape3:
        case tag::DefineShape4:
            return readShapeTag(body, shapeVersion(header.code));
        case tag::JpegTables:
            m_jpegTables = body.rest();
            return SwfError::None;
        case tag::DefineBits:
        case tag::DefineBitsJpeg2:
        case tag::DefineBitsJpeg3:
        case tag::DefineBitsJpeg4:
            return readJpegTag(body, header.code);
        case tag::DefineBitsLossless:
        case tag::DefineBitsLossless2:
            return readLosslessTag(body, header.code == tag::DefineBitsLossless2);
        case tag::DefineSprite:
            return readSpriteDefinition(body);
        case tag::FrameLabel:
            readLabel(header, timeline);
            return SwfError::None;
        default:
            return isControlTag(header.code) ? checkControlTag(header) : SwfError::None;
        }
    }

    SwfError checkControlTag(const TagHeader& header)
    {
        const std::optional<ControlTag> control =
            readControlTag(header.code, header.body, &m_movie.skippedFeatures);
        if (!control)
            return SwfError::BadTag;
        if (const auto* place = std::get_if<PlaceObject>(&*control); place && place->characterId)
            m_placedIn[m_currentSprite].insert(*place->characterId);
        return SwfError::None;
    }

    void readLabel(const TagHeader& header, Timeline& timeline)
    {
        ByteReader body = header.body;
        const QByteArray label = body.string();
        if (body.ok() && !timeline.labels.contains(label))
            timeline.labels.insert(label, int(timeline.frames.size()) + 1);
    }

    SwfError readShapeTag(ByteReader& body, int version)
    {
        const uint16_t id = body.u16();
        std::optional<Shape> shape = readShape(body, version, m_elementAllowance);
        if (m_elementAllowance < 0)
            return SwfError::TooComplex;
        if (!shape)
            return SwfError::BadTag;
        m_movie.shapes[id] = std::move(*shape);
        return SwfError::None;
    }

    SwfError readJpegTag(ByteReader& body, uint16_t code)
    {
        const uint16_t id = body.u16();
        QByteArray alpha;
        QByteArray data;
        if (code == tag::DefineBitsJpeg3 || code == tag::DefineBitsJpeg4) {
            const uint32_t alphaOffset = body.u32();
            if (code == tag::DefineBitsJpeg4)
                body.u16(); // deblocking filter strength: not applied
            data = body.bytes(qsizetype(alphaOffset));
            alpha = body.rest();
        } else {
            data = body.rest();
        }
        if (!body.ok())
            return SwfError::BadTag;
        const QByteArray tables = code == tag::DefineBits ? m_jpegTables : QByteArray();
        return keepBitmap(id, decodeJpegBitmap(tables, data, alpha, m_pixelAllowance));
    }

    SwfError readLosslessTag(ByteReader& body, bool withAlpha)
    {
        const uint16_t id = body.u16();
        const QByteArray fields = body.rest();
        if (!body.ok())
            return SwfError::BadTag;
        return keepBitmap(id, decodeLosslessBitmap(fields, withAlpha, m_pixelAllowance));
    }

    SwfError keepBitmap(uint16_t id, const DecodedBitmap& bitmap)
    {
        if (bitmap.error != SwfError::None)
            return bitmap.error;
        m_pixelAllowance -= qint64(bitmap.image.width()) * bitmap.image.height();
        m_movie.bitmaps[id] = bitmap.image;
        return SwfError::None;
    }

    SwfError readSpriteDefinition(ByteReader& body)
    {
        const uint16_t id = body.u16();
        body.u16(); // the declared frame count: the frames are those the sprite holds
        if (!body.ok())
            return SwfError::BadTag;
        Sprite sprite;
        m_currentSprite = id;
        m_placedIn[id].clear();
        const SwfError error = readTimeline(body, sprite.timeline, true);
        m_currentSprite = MainTimeline;
        if (error != SwfError::None)
            return error;
        m_movie.sprites[id] = std::move(sprite);
        return SwfError::None;
    }

    // The number of sprite levels below `id` (a sprite placing nothing has 1), or -1 when it is
    // over the limit or placed inside itself.
    int spriteLevels(int id, int depth)
    {
        if (depth > MaxSpriteNesting)
            return -1;
        if (const auto known = m_levels.find(id); known != m_levels.end())
            return known->second;
        if (!m_visiting.insert(id).second)
            return -1;
        int deepest = 0;
        for (const uint16_t child : m_placedIn[id]) {
            if (!m_movie.sprites.contains(child))
                continue;
            const int levels = spriteLevels(child, depth + 1);
            if (levels < 0)
                return -1;
            deepest = std::max(deepest, levels);
        }
        m_visiting.erase(id);
        const int levels = id == MainTimeline ? deepest : deepest + 1;
        m_levels[id] = levels;
        return levels;
    }

    SwfError checkNesting()
    {
        const int levels = spriteLevels(MainTimeline, 0);
        return levels < 0 || levels > MaxSpriteNesting ? SwfError::NestingTooDeep : SwfError::None;
    }

    static constexpr int MainTimeline = -1;

    Movie& m_movie;
    QByteArray m_jpegTables;
    qint64 m_pixelAllowance = MaxTotalBitmapPixels;
    qint64 m_elementAllowance = MaxShapeElements;
    qint64 m_frames = 0;
    int m_currentSprite = MainTimeline;
    // The characters each timeline places, by sprite id (MainTimeline for the movie's own).
    std::unordered_map<int, std::unordered_set<uint16_t>> m_placedIn;
    std::unordered_map<int, int> m_levels;
    std::unordered_set<int> m_visiting;
};

} // namespace

MovieResult readMovie(const QByteArray& file)
{
    SwfContainer container = readSwfContainer(file);
    if (container.error != SwfError::None)
        return {container.error, nullptr};
    auto movie = std::make_shared<Movie>();
    movie->version = container.version;
    movie->compression = container.compression;
    movie->body = std::move(container.body);
    if (const SwfError error = MovieReader(*movie).read(); error != SwfError::None)
        return {error, nullptr};
    return {SwfError::None, movie};
}

MovieResult readMovieFile(const QString& path)
{
    const SmallFileRead file = readSmallRegularFile(path, MaxMovieFileBytes);
    if (!file) {
        const SwfError error =
            file.fault == FileReadFault::TooLarge ? SwfError::TooLarge : SwfError::FileUnreadable;
        return {error, nullptr, file.fault};
    }
    return readMovie(file.bytes);
}

} // namespace swf
