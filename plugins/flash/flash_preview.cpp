#include "plugins/flash/flash_preview.h"

#include "plugin-api/region_records.h"
#include "plugins/flash/flash_render.h"
#include "swf/flash.h"

#include <algorithm>
#include <array>

namespace flash {

namespace {

constexpr std::array<std::uint8_t, 3> kDark = {68, 68, 68};
constexpr std::array<std::uint8_t, 3> kBlack = {0, 0, 0};
// A recording's pages: 1.5 per second of recording and 5 % step of the share.
constexpr int kRecordPagesPerSecond = 150;

bool bitAt(const std::uint8_t* plane, const MovieArea& area, int r, int c)
{
    const int bit = area.offset + c;
    return plane[std::int64_t(r) * area.rowBytes() + bit / 8] & (0x80 >> (bit % 8));
}

std::array<std::uint8_t, 3> ledColour(const std::uint8_t* planes, const MovieArea& area,
                                      int colorType, int r, int c)
{
    const std::int64_t planeBytes = area.planeBytes();
    bool lit[3] = {};
    for (int plane = 0; plane <= colorType; ++plane)
        lit[plane] = bitAt(planes + plane * planeBytes, area, r, c);
    if (!lit[0] && !lit[1] && !lit[2])
        return kDark;
    return {std::uint8_t(lit[0] ? 255 : 0), std::uint8_t(lit[1] ? 255 : 0),
            std::uint8_t(lit[2] ? 255 : 0)};
}

int pageCount(const FlashItemParams& params, long totalFrames)
{
    const int share = std::clamp(int(params.nIndexFrameCount), 0, 19) + 1;
    std::int64_t pages = 0;
    if (params.bRecord != 0 && params.nRecordTime > 0)
        pages = std::int64_t(share) * params.nRecordTime * kRecordPagesPerSecond / 100;
    else
        pages = std::int64_t(share) * totalFrames * 5 / 100;
    return int(std::clamp<std::int64_t>(pages, 1, 0xFFFF));
}

} // namespace

PreviewPage previewPage(const FlashItemParams& params, int requested,
                        std::optional<long> totalFrames)
{
    PreviewPage shown;
    if (!totalFrames)
        return shown;
    shown.pageCount = pageCount(params, *totalFrames);
    shown.page = requested >= 1 && requested <= shown.pageCount ? requested : 1;
    const bool recording = params.bRecord != 0 && params.nRecordTime > 0;
    shown.movieFrame = recording ? shown.page - 1 : steppedMovieFrame(params, shown.page - 1);
    return shown;
}

void drawLedDots(const std::uint8_t* planes, const MovieArea& area, int colorType, int zoom,
                 std::vector<std::uint8_t>& rows)
{
    zoom = std::clamp(zoom, 1, 3);
    const int lit = zoom == 1 ? 1 : zoom - 1; // the coloured part of a cell's side
    const std::int64_t rowBytes = (std::int64_t(area.width) * zoom * 3 + 3) / 4 * 4;
    rows.assign(std::size_t(rowBytes * area.height * zoom), 0);
    for (int r = 0; r < area.height; ++r) {
        for (int c = 0; c < area.width; ++c) {
            const auto colour = ledColour(planes, area, colorType, r, c);
            for (int dy = 0; dy < zoom; ++dy) {
                std::uint8_t* pixel = rows.data() + (std::int64_t(r) * zoom + dy) * rowBytes +
                                      std::int64_t(c) * zoom * 3;
                for (int dx = 0; dx < zoom; ++dx, pixel += 3) {
                    const auto& shown = dx < lit && dy < lit ? colour : kBlack;
                    std::copy(shown.begin(), shown.end(), pixel);
                }
            }
        }
    }
}

const std::vector<std::uint8_t>* PreviewRenderer::render(int requested,
                                                         const FlashItemParams& params,
                                                         const RegionDisplayInfo& display,
                                                         myflash::CFlash* movie, PreviewPage& shown)
{
    const MovieArea area = movieArea(params);
    const int planes = planeCount(display);
    const std::optional<std::int64_t> size = frameDataSize(area, planes, 1);
    if (!size || std::int64_t(area.width) * area.height * 9 > kMaxCaptureBytes)
        return nullptr;
    std::optional<long> totalFrames;
    if (movie && movie->IsLoaded())
        totalFrames = movie->GetTotalFrames();
    shown = previewPage(params, requested, totalFrames);
    m_planes.assign(std::size_t(*size), 0);
    if (totalFrames) {
        movie->SetWidthAndHeight(area.width, area.height);
        movie->SetAntialias(false);
        movie->Stop();
        movie->GotoFrame(shown.movieFrame);
        if (const QImage* picture = movie->GetFrameCanvas(0))
            thresholdFrame(*picture, area, thresholds(params, display, PlaneOrder::RedGreenBlue),
                           m_planes.data());
    }
    drawLedDots(m_planes.data(), area, std::clamp(display.nColorType, 0, 2), display.nZoom, m_rows);
    return &m_rows;
}

} // namespace flash
