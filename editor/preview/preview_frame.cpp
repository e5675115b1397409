#include "editor/preview/preview_frame.h"

#include "editor/canvas/screen_canvas.h"
#include "model/area/area_rect.h"
#include "model/area/region.h"
#include "model/image/screen_image_area.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "platform/local_time.h"
#include "plugin-api/border/border_pattern_size.h"
#include "plugin-api/item/area_kind.h"

namespace {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 3;
// A border pattern holds a red, a green and a blue plane.
constexpr int kPlaneCount = 3;
// The page word of a multi-colour text area that makes its plug-in build every page.
constexpr int kAllPages = -1;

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

// The record of a border of `size` around `rect` with the pattern `planes`; null when the planes
// do not hold `size`'s rows: a border thread walks the planes by this size and must never read
// past them.
std::shared_ptr<const AreaBorderRecord> borderRecord(std::optional<PatternSize> size,
                                                     QByteArray planes, int effect, int speed,
                                                     const AreaRect& rect)
{
    if (!size || size->width <= 0 || size->length <= 0 ||
        planes.size() != qsizetype(kPlaneCount) * size->width * PreviewPlaneRowBytes(size->length))
        return nullptr;
    auto record = std::make_shared<AreaBorderRecord>();
    record->thickness = size->width;
    record->patternLength = size->length;
    record->effect = effect;
    record->speed = speed;
    record->pattern = std::move(planes);
    record->x = rect.x;
    record->y = rect.y;
    record->width = rect.width;
    record->height = rect.height;
    return record;
}

int programIndexOf(const CProgram& program)
{
    const ProgramList& programs = program.screen()->programs();
    for (size_t i = 0; i < programs.size(); ++i) {
        if (programs[i].get() == &program)
            return int(i);
    }
    return -1;
}

} // namespace

bool PreviewFits(const ScreenInfo& screen, int frames)
{
    if (screen.zoom < kMinZoom || screen.zoom > kMaxZoom || screen.width < 1 || screen.height < 1)
        return false;
    // The preview window's canvas draws the whole picture: it holds it to the canvas's limits.
    const long long side = (long long)screen.zoom * std::max(screen.width, screen.height);
    const long long pixels =
        (long long)screen.zoom * screen.width * (long long)screen.zoom * screen.height;
    return side <= CScreenCanvas::kMaxCanvasSide && pixels <= CScreenCanvas::kMaxCanvasPixels &&
           pixels * frames <= kMaxPreviewPixels;
}

bool FillPreviewFrame(PreviewFrame& frame, CProgram& program, WindowHandle target)
{
    const CScreen& screen = *program.screen();
    if (!PreviewFits(screen))
        return false;
    frame.zoom = screen.zoom;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.colourType = screen.color;
    frame.programIndex = programIndexOf(program);
    frame.schedule = ScheduleOf(program);
    frame.target = target;
    frame.planes = ZeroedPreviewPlanes(frame.zoom, frame.width, frame.height);
    frame.programBorder = BuildProgramBorderRecord(program);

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
    // which an older file may leave out of step with it.
    return borderRecord(borderRecordSize(fields.typeMagic, fields.indexPurityMagic,
                                         fields.indexMotleyMagic, fields.indexTricolorMagic,
                                         fields.customBorderData),
                        std::move(planes.planes), fields.effectMagic, fields.speedMagic,
                        {area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()});
}

std::shared_ptr<const AreaBorderRecord> BuildProgramBorderRecord(CProgram& program)
{
    if (program.BuildBorderPattern() != BorderPlanes::Planes)
        return nullptr;
    const CScreen& screen = *program.screen();
    return borderRecord(borderRecordSize(program.TypeMagic, program.IndexPurityMagic,
                                         program.IndexMotleyMagic, program.IndexTricolorMagic,
                                         program.MagicBorder),
                        program.GetBorderPattern(), program.EffectMagic, program.SpeedMagic,
                        {0, 0, screen.width, screen.height});
}

ProgramSchedule ScheduleOf(const CProgram& program)
{
    ProgramSchedule schedule;
    schedule.playType = program.PlayType;
    schedule.lengthSeconds = program.PlayLength;
    schedule.weekdays = {program.SundayEnbaled == 1,   program.MondayEnbaled == 1,
                         program.TuesdayEnbaled == 1,  program.WednesdayEnbaled == 1,
                         program.ThursdayEnbaled == 1, program.FridayEnbaled == 1,
                         program.SaturdayEnbaled == 1};
    schedule.timeWindow = program.SpecifedTimeEnabled == 1;
    schedule.timeStart = program.timeStart;
    schedule.timeEnd = program.timeEnd;
    schedule.dateWindow = program.SpecifedDateEnabled == 1;
    // Whole days within the controller's calendar, as the controller gets them: a stored time of
    // day is dropped, and an end far beyond it cannot overflow the end day's last second.
    schedule.dateStart = controllerDay(program.DateStart);
    schedule.dateEnd = controllerDay(program.DateEnd);
    return schedule;
}
