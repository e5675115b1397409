#include "tests/plugins/calendar/clock_project_support.h"

#include "model/area/region.h"
#include "model/image/screen_image_area.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/system_settings.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace clockproject {

namespace {

// Applies the plan's settings to the area's block and keeps a copy of what is saved.
bool setUpArea(CRegion& area, const AreaPlan& plan, SavedArea& saved)
{
    saved.kind = plan.kind;
    saved.program = plan.program;
    void* block = area.GetParamBlock();
    if (block == nullptr)
        return plan.kind != kCountArea && plan.kind != kTemperatureArea &&
               plan.kind != kCalendarArea && plan.kind != kAnalogClockArea;
    switch (plan.kind) {
    case kCountArea: {
        auto& count = *static_cast<TimingItemParams*>(block);
        if (plan.setCount)
            plan.setCount(count);
        saved.count = count;
        break;
    }
    case kTemperatureArea: {
        auto& temperature = *static_cast<TempItemParams*>(block);
        if (plan.setTemperature)
            plan.setTemperature(temperature);
        saved.temperature = temperature;
        break;
    }
    case kCalendarArea: {
        auto& calendar = *static_cast<CalendarItemParams*>(block);
        if (plan.setCalendar)
            plan.setCalendar(calendar);
        saved.calendar = calendar;
        const int count = std::clamp(calendar.holidayCount, 0, kCalendarHolidayCount);
        saved.holidays.assign(calendar.holidays, calendar.holidays + count);
        saved.calendar.holidays = nullptr;
        break;
    }
    case kDigitalClockArea:
        if (plan.setDigitalClock)
            plan.setDigitalClock(*static_cast<TimerItemParams*>(block));
        break;
    case kAnalogClockArea: {
        auto& clock = *static_cast<DialItemParams*>(block);
        if (plan.setAnalogClock)
            plan.setAnalogClock(clock);
        saved.analogClock = clock;
        break;
    }
    default:
        break;
    }
    return true;
}

// Puts the plan's background text into the area's node as a file keeps it (three decimal digits
// a byte): without its plug-in the project model leaves a stored text as it is.
bool storeFixedText(CRegion& area, const AreaPlan& plan, SavedArea& saved)
{
    if (plan.fixedText.isEmpty())
        return true;
    const QString key = plan.kind == kCountArea         ? u"Back_Text_timing"_s
                        : plan.kind == kTemperatureArea ? u"Back_Text_Temp"_s
                        : plan.kind == kColorTextArea || isTextAreaKind(plan.kind) ? u"Content"_s
                                                                                   : QString();
    if (key.isEmpty() || area.node() == nullptr)
        return false;
    QString digits;
    BytesToDecimalString(reinterpret_cast<const std::uint8_t*>(plan.fixedText.constData()), digits,
                         int(plan.fixedText.size()));
    area.node()->SetAttribute(key, digits);
    saved.fixedText = plan.fixedText;
    return true;
}

// The big-endian number of `width` bytes at `at`; nullopt past the end.
std::optional<quint32> readNumber(const QByteArray& bytes, qsizetype at, int width)
{
    if (at < 0 || at + width > bytes.size())
        return std::nullopt;
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | uchar(bytes[at + i]);
    return value;
}

std::optional<ImageArea> readArea(const QByteArray& image, qsizetype at, int program)
{
    const auto code = readNumber(image, at + 1, 1);
    const auto x = readNumber(image, at + 2, 2);
    const auto y = readNumber(image, at + 4, 2);
    const auto width = readNumber(image, at + 6, 2);
    const auto height = readNumber(image, at + 8, 2);
    const auto length = readNumber(image, at + 32, 4);
    const auto start = readNumber(image, at + 36, 4);
    if (!code || !x || !y || !width || !height || !length || !start ||
        qsizetype(*start) + qsizetype(*length) > image.size())
        return std::nullopt;
    return ImageArea{program,
                     char(*code),
                     int(*x),
                     int(*y),
                     int(*width),
                     int(*height),
                     image.mid(qsizetype(*start), qsizetype(*length))};
}

} // namespace

SavedProject saveProject(const QString& path, const std::vector<AreaPlan>& areas,
                         const ScreenPlan& screenPlan)
{
    SavedProject project;
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    if (screen == nullptr)
        return project;
    screen->communicationType = kMediumEthernet;
    screen->color = screenPlan.colourType;
    screen->width = screenPlan.width;
    screen->height = screenPlan.height;
    std::vector<CProgram*> programs;
    for (const AreaPlan& plan : areas) {
        while (int(programs.size()) <= plan.program) {
            programs.push_back(doc.AddProgram(0));
            if (programs.back() == nullptr)
                return project;
        }
        CRegion* area = programs[std::size_t(plan.program)]->AddArea(plan.kind);
        if (area == nullptr)
            return project;
        const int zoom = area->display().nZoom;
        area->SetRect(plan.x * zoom, plan.y * zoom, plan.width * zoom, plan.height * zoom);
        SavedArea saved;
        if (!setUpArea(*area, plan, saved) || !storeFixedText(*area, plan, saved))
            return project;
        project.areas.push_back(std::move(saved));
    }
    project.saved = bool(doc.SaveScreen(0, path));
    return project;
}

std::optional<std::vector<ImageArea>> imageAreas(const QByteArray& image)
{
    std::vector<ImageArea> areas;
    const auto programs = readNumber(image, 59, 1);
    if (!programs)
        return std::nullopt;
    for (int p = 0; p < int(*programs); ++p) {
        const auto programStart = readNumber(image, 60 + 4 * p, 4);
        if (!programStart)
            return std::nullopt;
        const auto areaCount = readNumber(image, qsizetype(*programStart) + 47, 1);
        if (!areaCount)
            return std::nullopt;
        for (int a = 0; a < int(*areaCount); ++a) {
            const auto areaStart = readNumber(image, qsizetype(*programStart) + 48 + 4 * a, 4);
            if (!areaStart)
                return std::nullopt;
            const auto area = readArea(image, qsizetype(*areaStart), p + 1);
            if (!area)
                return std::nullopt;
            areas.push_back(*area);
        }
    }
    return areas;
}

const ImageArea* findArea(const std::vector<ImageArea>& areas, int kind, int x, int y)
{
    const char code = areaItemCode(kind);
    for (const ImageArea& area : areas) {
        if (area.itemCode == code && area.x == x && area.y == y)
            return &area;
    }
    return nullptr;
}

CompiledImage compileWithLxtool(const QString& project, const QString& folder)
{
    CompiledImage compiled;
    const QString out = folder + u"/image.bin"_s;
    QFile::remove(out);
    compiled.run = testsupport::runLxtool({u"image"_s, project, u"-o"_s, out});
    compiled.bytes = testsupport::readFile(out);
    if (const auto areas = imageAreas(compiled.bytes)) {
        compiled.areas = *areas;
        compiled.parsed = true;
    }
    return compiled;
}

int bigEndian16(const QByteArray& bytes, qsizetype at)
{
    return int(readNumber(bytes, at, 2).value_or(0));
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return readNumber(bytes, at, 4).value_or(0);
}

QByteArray redAndGreenText()
{
    return QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                             "\\f0\\fs16\\cf1 AB\\cf2 CD}");
}

std::vector<std::string> backgroundFaults(const QByteArray& bytes, qsizetype at,
                                          const PlanesShape& shape, const std::vector<bool>& lit)
{
    std::vector<std::string> faults;
    const qsizetype planeLength = qsizetype(shape.rows) * shape.rowBytes;
    if (at + shape.count * planeLength > bytes.size())
        return {"the planes run past the data"};
    for (int plane = 0; plane < shape.count; ++plane) {
        const qsizetype start = at + plane * planeLength;
        const bool expected = plane < int(lit.size()) && lit[std::size_t(plane)];
        if (hasInk(bytes, start, planeLength) != expected)
            faults.push_back("plane " + std::to_string(plane) +
                             (expected ? " is dark" : " is lit"));
        for (int row = 0; row < shape.rows; ++row) {
            for (int column = 0; column < 8 * shape.rowBytes; ++column) {
                const uchar byte = uchar(bytes[start + row * shape.rowBytes + column / 8]);
                const bool inside =
                    column >= shape.firstColumn && column < shape.firstColumn + shape.width;
                if (!inside && (byte & (0x80 >> (column % 8))) != 0) {
                    faults.push_back("plane " + std::to_string(plane) + " is lit at column " +
                                     std::to_string(column) + " of row " + std::to_string(row) +
                                     ", outside the item");
                    return faults;
                }
            }
        }
    }
    return faults;
}

qsizetype planeBytes(int width, int height)
{
    return qsizetype((width + 7) / 8) * height;
}

bool hasInk(const QByteArray& bytes, qsizetype at, qsizetype length)
{
    if (at < 0 || length < 0 || at + length > bytes.size())
        return false;
    return std::any_of(bytes.begin() + at, bytes.begin() + at + length,
                       [](char byte) { return byte != '\0'; });
}

ScopedBlueGreenSwap::ScopedBlueGreenSwap()
    : m_path(GetSettingsFilePath())
{
    if (m_path.isEmpty())
        return;
    if (QFile::exists(m_path))
        m_previous = testsupport::readFile(m_path);
    SystemSettings settings = LoadSystemSettings(m_path);
    settings.swapBlueGreen = 1;
    m_written = bool(SaveSystemSettings(settings, m_path));
}

ScopedBlueGreenSwap::~ScopedBlueGreenSwap()
{
    if (m_path.isEmpty())
        return;
    if (m_previous)
        testsupport::writeFile(m_path, *m_previous);
    else
        QFile::remove(m_path);
}

namespace {

// Where the content of the saved area `kept` of `kind` starts: inside its border.
QPoint contentStart(const SavedArea& kept, int kind)
{
    const auto start = [](const auto& params) {
        const int border = params.border.BorderType != 0 ? params.border.WidthMagic : 0;
        return QPoint(params.rect.PointX + border, params.rect.PointY + border);
    };
    switch (kind) {
    case kCountArea:
        return start(kept.count);
    case kTemperatureArea:
        return start(kept.temperature);
    default:
        return start(kept.calendar);
    }
}

} // namespace

void expectAreasInImage(const QString& project, const QString& folder, const SavedProject& saved,
                        int kind, const SendDataFaults& faultsOf, const std::string& what)
{
    const CompiledImage image = compileWithLxtool(project, folder);
    ASSERT_EQ(image.run.exitCode, 0) << what << ": " << image.run.err.toStdString();
    ASSERT_TRUE(image.parsed) << what;
    for (std::size_t area = 1; area <= saved.areas.size(); ++area) {
        const SavedArea& kept = saved.areas[area - 1];
        if (kept.kind != kind)
            continue;
        const QPoint start = contentStart(kept, kind);
        const ImageArea* block = findArea(image.areas, kind, start.x(), start.y());
        ASSERT_NE(block, nullptr) << what << " area " << area << " is not in the image";
        for (const std::string& fault : faultsOf(block->content, kept))
            ADD_FAILURE() << what << " area " << area << ": " << fault;
    }
}

void forEachSwappedScreen(
    std::initializer_list<int> colourTypes, const std::vector<AreaPlan>& plans,
    const std::function<void(const QString& project, const QString& folder,
                             const SavedProject& saved, int colourType)>& check)
{
    ScopedBlueGreenSwap swap;
    ASSERT_TRUE(swap.written());
    for (int colourType : colourTypes) {
        QTemporaryDir folder;
        const QString project = folder.filePath(u"areas.lx3"_s);
        const SavedProject saved = saveProject(project, plans, {colourType, 256, 64});
        ASSERT_TRUE(saved.saved);
        check(project, folder.path(), saved, colourType);
    }
}

} // namespace clockproject
