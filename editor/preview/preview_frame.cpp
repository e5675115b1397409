#include "editor/preview/preview_frame.h"

#include "model/area/region.h"
#include "model/image/screen_image_area.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "plugin-api/area_kind.h"
#include "plugin-api/border_pattern_size.h"

namespace {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 3;
constexpr int kBytesPerPixel = 3;
// A border pattern holds a red, a green and a blue plane.
constexpr int kPlaneCount = 3;
// Rows of the composed picture start on a 4-byte boundary.
constexpr int kRowAlignment = 4;
// The page word of a multi-colour text area that makes its plug-in build every page.
constexpr int kAllPages = -1;

std::shared_ptr<PreviewPlanes> zeroedPlanes(int zoom, int width, int height)
{
    auto planes = std::make_shared<PreviewPlanes>();
    const size_t planeBytes = size_t(PreviewPlaneRowBytes(width)) * size_t(height);
    planes->red.assign(planeBytes, 0);
    planes->green.assign(planeBytes, 0);
    planes->blue.assign(planeBytes, 0);
    planes->rgb.assign(size_t(PreviewRgbRowBytes(zoom, width)) * size_t(zoom) * size_t(height), 0);
    return planes;
}

FrameDataResult* buildFrameData(CRegion& area)
{
    if (area.kind() != kColorTextArea)
        return area.BuildFrameData();
    const int page = area.GetCurrentPage();
    area.SetCurrentPage(kAllPages);
    FrameDataResult* built = area.BuildFrameData();
    area.SetCurrentPage(page);
    return built;
}

} // namespace

int PreviewPlaneRowBytes(int width)
{
    return (width + 7) / 8;
}

int PreviewRgbRowBytes(int zoom, int width)
{
    return (kBytesPerPixel * zoom * width + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

bool PreviewFits(const ScreenInfo& screen, int frames)
{
    if (screen.zoom < kMinZoom || screen.zoom > kMaxZoom || screen.width < 1 || screen.height < 1)
        return false;
    const long long pixels =
        (long long)screen.zoom * screen.width * (long long)screen.zoom * screen.height;
    return pixels * frames <= kMaxPreviewPixels;
}

bool FillPreviewFrame(PreviewFrame& frame, CProgram& program, QObject* target)
{
    const CScreen& screen = *program.screen();
    if (!PreviewFits(screen))
        return false;
    frame.zoom = screen.zoom;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.target = target;
    frame.program = &program;
    frame.planes = zeroedPlanes(frame.zoom, frame.width, frame.height);
    if (program.BorderType != 0)
        program.BuildBorderPattern();

    frame.frameData.clear();
    frame.plugins.clear();
    frame.borders.clear();
    for (const auto& area : program.areas()) {
        frame.frameData.push_back(buildFrameData(*area));
        frame.plugins.push_back(area->GetPluginTable());
        if (std::shared_ptr<const AreaBorderRecord> border = BuildAreaBorderRecord(*area))
            frame.borders.push_back(std::move(border));
    }
    return true;
}

std::shared_ptr<const AreaBorderRecord> BuildAreaBorderRecord(const CRegion& area)
{
    const RegionParams* params = area.params();
    if (!params)
        return nullptr;
    const AreaImageFields fields = params->imageFields();
    BorderPlanes planes = BuildBorderPlanes(fields);
    if (planes.status != BorderPlanes::Planes)
        return nullptr;
    // The size comes from the pattern itself, not from the stored WidthMagic and LengthMagic,
    // which an older file may leave out of step with it: a border thread walks the planes by
    // this size and must never read past them.
    const std::optional<PatternSize> size =
        borderRecordSize(fields.typeMagic, fields.indexPurityMagic, fields.indexMotleyMagic,
                         fields.indexTricolorMagic, fields.customBorderData);
    if (!size || size->width <= 0 || size->length <= 0 ||
        planes.planes.size() !=
            qsizetype(kPlaneCount) * size->width * PreviewPlaneRowBytes(size->length))
        return nullptr;
    auto record = std::make_shared<AreaBorderRecord>();
    record->thickness = size->width;
    record->patternLength = size->length;
    record->effect = fields.effectMagic;
    record->speed = fields.speedMagic;
    record->pattern = std::move(planes.planes);
    record->x = area.GetX();
    record->y = area.GetY();
    record->width = area.GetWidth();
    record->height = area.GetHeight();
    return record;
}
