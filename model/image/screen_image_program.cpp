#include "model/image/screen_image_program.h"

#include "model/area/region_plugin_host.h"
#include "model/image/screen_image_area.h"
#include "model/image/screen_image_buffer.h"
#include "model/image/unreadable_files.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"

#include "platform/local_time.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/item/item_plugin_host.h"

namespace {

constexpr int kProgramHeaderLength = 80;
constexpr int kClassicBorder = 1;
constexpr std::uint32_t kNoClassicEffect = 201;

// The last second of a day on the controller's clock.
constexpr std::uint64_t kLastSecondOfDay = 86399;

// `secondOfDay` seconds into the day of `stored`, moved to the nearest date the controller can be
// given (the date the program panel shows), so that the low 32 bits that go out are that day.
qint64 storedDayAt(qint64 stored, std::uint64_t secondOfDay)
{
    return controllerDay(stored) + qint64(secondOfDay);
}

// The program's numeric fields in its header.
const ImageField<CProgram> kProgramHeaderFields[] = {
    {0, 1, &CProgram::BorderType},
    {2, 1, &CProgram::LengthMagic},
    {3, 1, &CProgram::EffectMagic},
    {4, 1, &CProgram::SpeedMagic},
    {7, 1, &CProgram::SpecifedTimeEnabled},
    {8, 3, &CProgram::timeStart},
    {11, 3, &CProgram::timeEnd},
    {14, 1, &CProgram::PlayType},
    {15, 3, &CProgram::PlayLength},
    {20, 2, &CProgram::SpeedClassic},
    {22, 1, &CProgram::DerectionClassic},
    {23, 1, &CProgram::ColorClassic},
    {24, 1, &CProgram::SpecifedDateEnabled},
};

// Weekday bits, Sunday bit 0 to Saturday bit 6. The flags are summed with their weights as
// stored, in unsigned arithmetic so that no stored value can overflow.
std::uint32_t weekdayBits(const CProgram& program)
{
    const int flags[] = {program.SundayEnbaled,    program.MondayEnbaled,   program.TuesdayEnbaled,
                         program.WednesdayEnbaled, program.ThursdayEnbaled, program.FridayEnbaled,
                         program.SaturdayEnbaled};
    std::uint32_t bits = 0;
    for (int day = 0; day < 7; ++day)
        bits += std::uint32_t(flags[day]) << day;
    return bits;
}

QStringList numbers(int program, int area = 0)
{
    QStringList list{QString::number(program)};
    if (area > 0)
        list.append(QString::number(area));
    return list;
}

} // namespace

qint64 dateWindowStart(qint64 stored)
{
    return storedDayAt(stored, 0);
}

qint64 dateWindowEnd(qint64 stored)
{
    return storedDayAt(stored, kLastSecondOfDay);
}

ProgramBlockWriter::ProgramBlockWriter(ImageBuffer& image, bool swapBlueGreen,
                                       std::vector<ImageNotice>& notices,
                                       std::function<void()> betweenAreas)
    : m_image(image)
    , m_swapBlueGreen(swapBlueGreen)
    , m_notices(notices)
    , m_betweenAreas(std::move(betweenAreas))
{}

bool ProgramBlockWriter::append(CProgram& program, int number, std::optional<ImageNotice>& refusal)
{
    const qsizetype start = m_image.size();
    m_image.appendZeros(kProgramHeaderLength);
    writeHeader(start, program);
    const QByteArray border = programBorder(program, number);
    m_image.put16(start + 5, std::uint32_t(border.size()));
    m_image.append(border);

    int written = 0;
    for (int k = 0; k < program.GetAreaCount(); ++k) {
        // Only once the last area's bytes are in the image: the pause runs other events, which
        // may call the plug-in and so end the life of the bytes it gave.
        if (k > 0 && m_betweenAreas)
            m_betweenAreas();
        CRegion& area = *program.GetArea(k);
        const QByteArrayView content = areaContent(area, number, k + 1);
        if (content.isEmpty())
            continue;
        if (written == kMaxImageAreas) {
            refusal = ImageNotice{languageKey(u"ImageTooManyAreas"),
                                  {QString::number(number), QString::number(kMaxImageAreas)}};
            return false;
        }
        const RegionParams& params = *area.params();
        AreaBlock block;
        block.kind = area.kind();
        block.rect = params.rect();
        block.fields = params.imageFields();
        block.content = content;
        block.borderPlanes = areaBorder(block.fields, number, k + 1);
        m_image.putImageOffset(start + 48 + 4 * written, m_image.size());
        appendAreaBlock(m_image, block);
        ++written;
    }
    m_image.put8(start + 47, std::uint32_t(written));
    return true;
}

void ProgramBlockWriter::writeHeader(qsizetype start, const CProgram& program)
{
    putFields<CProgram>(m_image, start, program, kProgramHeaderFields);
    const int borderType = program.BorderType;
    if (borderType != 0 && borderType != kClassicBorder)
        m_image.put8(start + 1, std::uint32_t(program.WidthMagic));
    m_image.put8(start + 18, weekdayBits(program));
    m_image.put8(start + 19, borderType == kClassicBorder ? std::uint32_t(program.EffectTypeClassic)
                                                          : kNoClassicEffect);
    m_image.put32(start + 25, std::uint32_t(dateWindowStart(program.DateStart)));
    m_image.put32(start + 29, std::uint32_t(dateWindowEnd(program.DateEnd)));
}

QByteArray ProgramBlockWriter::programBorder(CProgram& program, int number)
{
    const BorderPlanes::Status status = program.BuildBorderPattern();
    if (status == BorderPlanes::Damaged)
        m_notices.push_back({languageKey(u"ProgramBorderPatternDamaged"), numbers(number)});
    else if (status == BorderPlanes::Missing)
        m_notices.push_back({languageKey(u"ProgramBorderPatternMissing"), numbers(number)});
    // Only a magic border has planes; a classic one is drawn by the controller from the header.
    QByteArray planes = program.GetBorderPattern();
    if (m_swapBlueGreen)
        swapBlueGreenPlanes(planes);
    return planes;
}

QByteArrayView ProgramBlockWriter::areaContent(CRegion& area, int programNumber, int areaNumber)
{
    // The areas reach their plug-in through the host that the program registered.
    ItemPluginFunctions* functions = area.GetPluginTable();
    void* block = functions ? area.GetParamBlock() : nullptr;
    if (!functions || !functions->BuildSendData || !block) {
        m_notices.push_back(
            {languageKey(u"AreaPluginMissing"), numbers(programNumber, areaNumber)});
        return {};
    }
    // The plug-in sends a file it cannot read as a missing one and cannot say why.
    appendUnreadableFileNotices(area, programNumber, areaNumber, m_notices);
    // Some plug-ins encode through their editor.
    RegionPluginHost()->EnsureEditorWindow(ItemKindToPluginType(area.kind()));
    RegionParams& params = *area.params();
    // The multi-colour text plug-in encodes every page when its page word is -1.
    const bool allPages = area.kind() == kColorTextArea;
    const int page = params.currentPage();
    if (allPages)
        params.setCurrentPage(-1);
    const ItemSendData* sent = functions->BuildSendData(block, &area.display(), &area.context(), 0);
    if (allPages)
        params.setCurrentPage(page);
    if (!sent || !sent->data || sent->length <= 0) {
        m_notices.push_back({languageKey(u"AreaNoSendData"), numbers(programNumber, areaNumber)});
        return {};
    }
    return QByteArrayView(reinterpret_cast<const char*>(sent->data), sent->length);
}

const QByteArray* ProgramBlockWriter::areaBorder(const AreaImageFields& fields, int programNumber,
                                                 int areaNumber)
{
    BorderPlanes planes = BuildBorderPlanes(fields);
    if (planes.status == BorderPlanes::Damaged)
        m_notices.push_back(
            {languageKey(u"AreaBorderPatternDamaged"), numbers(programNumber, areaNumber)});
    else if (planes.status == BorderPlanes::Missing)
        m_notices.push_back(
            {languageKey(u"AreaBorderPatternMissing"), numbers(programNumber, areaNumber)});
    // Without planes the area has no border record: the controller then draws no border.
    if (planes.status != BorderPlanes::Planes)
        return nullptr;
    m_areaPlanes = std::move(planes.planes);
    if (m_swapBlueGreen)
        swapBlueGreenPlanes(m_areaPlanes);
    return &m_areaPlanes;
}
