#include "plugins/colour_text/frames/colour_text_background.h"

#include "lxbackground/background_library_file.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugins/colour_text/frames/colour_text_planes.h"
#include "swf/flash.h"

#include "plugin-api/picture_file.h"

#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace colour_text {

namespace {

const QString kLibraryProblemKey = QStringLiteral("ColourTextBackgroundLibrary");
const QString kPictureProblemKey = QStringLiteral("ColourTextBackgroundPicture");
constexpr int kSlowestTypeSpeed = 999;

} // namespace

BackgroundBlend BlendOf(const ColorTextItemParams& params)
{
    BackgroundBlend blend;
    const auto thresholds = std::uint32_t(params.indexBackgroundColor);
    blend.redThreshold = int((thresholds >> 16) & 0xFF);
    blend.greenThreshold = int((thresholds >> 8) & 0xFF);
    blend.blueThreshold = int(thresholds & 0xFF);
    // The filter list follows the stroke colour list from red on.
    if (params.BackgroundColorFilter >= 1 && params.BackgroundColorFilter <= 7)
        blend.filterPlanes = StrokeColourPlanes(params.BackgroundColorFilter - 1);
    return blend;
}

int BackgroundPictureNumber(int j, int itemSpeed, int typeSpeed)
{
    const int period = std::min(std::max(typeSpeed, itemSpeed), kSlowestTypeSpeed);
    if (period <= 0 || itemSpeed <= 0)
        return j;
    return int(std::trunc(double(j) * (double(itemSpeed) / double(period)) + 0.5));
}

std::vector<std::uint8_t> BackgroundLayer(const TextFrameGeometry& geometry, const QImage& picture,
                                          const BackgroundBlend& blend)
{
    std::vector<std::uint8_t> layer(std::size_t(geometry.frameLength()), 0);
    if (picture.isNull() || !geometry.hasInside())
        return layer;
    const QImage stretched =
        picture.convertToFormat(QImage::Format_RGB32)
            .scaled(geometry.w0, geometry.h0, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const unsigned inUse = (1u << geometry.planes) - 1;
    const unsigned filtered = blend.filterPlanes & inUse;
    for (int row = 0; row < geometry.h0; ++row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(stretched.constScanLine(row));
        std::uint8_t* rowBytes = layer.data() + std::int64_t(row) * geometry.rowBytes;
        for (int column = 0; column < geometry.w0; ++column) {
            const QRgb pixel = pixels[column];
            const unsigned above = (qRed(pixel) > blend.redThreshold ? 1u : 0u) |
                                   (qGreen(pixel) > blend.greenThreshold ? 2u : 0u) |
                                   (qBlue(pixel) > blend.blueThreshold ? 4u : 0u);
            const unsigned lit = above & inUse;
            if (lit == 0 || (blend.filterPlanes != 0 && lit == filtered))
                continue;
            const int bit = geometry.lead + column;
            const auto mask = std::uint8_t(0x80u >> (bit % 8));
            for (int plane = 0; plane < geometry.planes; ++plane) {
                if ((lit & (1u << plane)) != 0)
                    rowBytes[plane * geometry.planeBytes() + bit / 8] |= mask;
            }
        }
    }
    return layer;
}

void OverlayBackground(std::uint8_t* frame, const TextFrameGeometry& geometry,
                       const std::vector<std::uint8_t>& layer)
{
    const auto planeBytes = std::size_t(geometry.planeBytes());
    if (layer.size() != planeBytes * std::size_t(geometry.planes))
        return;
    for (std::size_t i = 0; i < planeBytes; ++i) {
        std::uint8_t text = 0;
        for (int plane = 0; plane < geometry.planes; ++plane)
            text |= frame[std::size_t(plane) * planeBytes + i];
        for (int plane = 0; plane < geometry.planes; ++plane) {
            const std::size_t at = std::size_t(plane) * planeBytes + i;
            frame[at] = std::uint8_t(frame[at] | (layer[at] & ~text));
        }
    }
}

BackgroundSource BackgroundSourceOf(const ColorTextItemParams& params)
{
    BackgroundSource source;
    source.libraryPath =
        ColorTextNarrowText(params.BackgroundConfigFileName, params.BackgroundConfigFileNameLength);
    source.typeKey = ColorTextNarrowText(params.BackgroundSelect, params.BackgroundSelectLength);
    source.itemSpeed = params.Speed;
    source.frameCount = std::uint16_t(params.Pages);
    return source;
}

// Reads the pictures of one type into layers.
class BackgroundLoader
{
public:
    BackgroundLoader(TextBackground& background, const TextFrameGeometry& geometry,
                     const BackgroundBlend& blend)
        : m_background(background)
        , m_geometry(geometry)
        , m_blend(blend)
    {}

    void load(const BackgroundSource& source)
    {
        m_background.m_itemSpeed = source.itemSpeed;
        PlaybackBackgroundType type;
        if (!ReadPlaybackBackgroundType(source.libraryPath, source.typeKey, type)) {
            m_background.m_problemKey = kLibraryProblemKey;
            return;
        }
        m_background.m_typeSpeed = type.speed;
        const int needed =
            1 + BackgroundPictureNumber(source.frameCount, source.itemSpeed, type.speed);
        switch (type.kind) {
        case kBackgroundPack:
            loadPack(type, needed);
            break;
        case kBackgroundMultiFrame:
            loadMultiFrame(type.paths.value(0), needed);
            break;
        case kBackgroundSwf:
            loadMovie(type.paths.value(0), needed);
            break;
        default:
            // Not a background type: nothing to draw, and nothing wrong with the files.
            break;
        }
    }

private:
    void addLayer(const QImage& picture)
    {
        if (picture.isNull()) {
            m_background.m_problemKey = kPictureProblemKey;
            m_background.m_layers.emplace_back();
            return;
        }
        m_background.m_layers.push_back(BackgroundLayer(m_geometry, picture, m_blend));
    }

    void loadPack(const PlaybackBackgroundType& type, int needed)
    {
        m_background.m_cycle = std::max(type.counts, 1);
        const int pictures = std::min(m_background.m_cycle, needed);
        for (int n = 0; n < pictures; ++n) {
            const QString path = type.paths.value(n);
            addLayer(path.isEmpty() ? QImage()
                                    : PictureFile(path, kLargestPictureFile).reader().read());
        }
    }

    // A picture of one frame adds nothing: it is not an animation.
    void loadMultiFrame(const QString& path, int needed)
    {
        PictureFile file(path, kLargestPictureFile);
        QImageReader& reader = file.reader();
        const int frames = reader.canRead() ? reader.imageCount() : 0;
        if (frames <= 1) {
            if (frames <= 0 || reader.read().isNull())
                m_background.m_problemKey = kPictureProblemKey;
            return;
        }
        m_background.m_cycle = frames;
        for (int n = 0; n < std::min(frames, needed); ++n)
            addLayer(reader.read());
    }

    void loadMovie(const QString& path, int needed)
    {
        myflash::CFlash movie;
        movie.SetAntialias(false);
        if (!movie.LoadMovie(path, m_geometry.w0, m_geometry.h0) || movie.GetTotalFrames() <= 0) {
            m_background.m_problemKey = kPictureProblemKey;
            return;
        }
        movie.Stop();
        m_background.m_cycle = int(std::min<long>(movie.GetTotalFrames(), INT_MAX));
        for (int n = 0; n < std::min(m_background.m_cycle, needed); ++n) {
            movie.GotoFrame(n);
            const QImage* frame = movie.GetFrameCanvas(0);
            addLayer(frame ? *frame : QImage());
        }
    }

    TextBackground& m_background;
    const TextFrameGeometry& m_geometry;
    const BackgroundBlend& m_blend;
};

TextBackground TextBackground::load(const BackgroundSource& source,
                                    const TextFrameGeometry& geometry, const BackgroundBlend& blend)
{
    TextBackground background;
    BackgroundLoader(background, geometry, blend).load(source);
    return background;
}

void TextBackground::apply(int j, std::uint8_t* frame, const TextFrameGeometry& geometry) const
{
    if (m_cycle <= 0)
        return;
    const int k = BackgroundPictureNumber(j, m_itemSpeed, m_typeSpeed);
    const auto picture = std::size_t(k % m_cycle);
    if (picture < m_layers.size() && !m_layers[picture].empty())
        OverlayBackground(frame, geometry, m_layers[picture]);
}

} // namespace colour_text
