#include "model/image/screen_image.h"

#include "model/image/screen_image_buffer.h"
#include "model/image/screen_image_program.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kLongHeader = 1000;
constexpr int kShortHeader = 200;
// The controller takes the 200-byte header when it lists 35 programs or fewer.
constexpr int kShortHeaderPrograms = 35;
constexpr int kFullColour = 2;
constexpr std::int32_t kMemory2MB = 0x200000;
constexpr std::int32_t kMemory8MB = 0x800000;
// What follows the programs at most: the split-screen block and the closing "HS".
constexpr qint64 kClosingBytes = 24 + 2;

quint16 randomImageId()
{
    // Never 0: a number from 0 to 65534, plus 1.
    return quint16(QRandomGenerator::global()->bounded(0xFFFF) + 1);
}

// The screen's numeric fields in its header.
const ImageField<ScreenInfo> kHeaderFields[] = {
    {2, 1, &ScreenInfo::cardType},
    {3, 1, &ScreenInfo::ghosting},
    {4, 1, &ScreenInfo::useRowDecoder},
    {6, 1, &ScreenInfo::optimize},
    {7, 1, &ScreenInfo::buttonSetting},
    {8, 1, &ScreenInfo::clockDelay},
    {9, 1, &ScreenInfo::strobeDelay},
    {14, 2, &ScreenInfo::unitBoardId},
    {18, 2, &ScreenInfo::width},
    {20, 2, &ScreenInfo::height},
    {22, 1, &ScreenInfo::color},
    {23, 1, &ScreenInfo::dataPolarity},
    {24, 1, &ScreenInfo::outputEnablePolarity},
    {25, 1, &ScreenInfo::scanMode},
    {26, 1, &ScreenInfo::dataMirror},
    {27, 3, &ScreenInfo::switchOnTime},
    {30, 3, &ScreenInfo::switchOffTime},
    {33, 1, &ScreenInfo::timedSwitchInUse},
    {34, 1, &ScreenInfo::brightnessMode},
    {35, 1, &ScreenInfo::defaultBrightness},
    {36, 1, &ScreenInfo::brightnessSlot0InUse},
    {37, 1, &ScreenInfo::brightnessSlot1InUse},
    {38, 1, &ScreenInfo::brightnessSlot2InUse},
    {39, 1, &ScreenInfo::brightnessSlot0Value},
    {40, 1, &ScreenInfo::brightnessSlot1Value},
    {41, 1, &ScreenInfo::brightnessSlot2Value},
    {42, 3, &ScreenInfo::brightnessSlot0Start},
    {45, 3, &ScreenInfo::brightnessSlot1Start},
    {48, 3, &ScreenInfo::brightnessSlot2Start},
    {55, 1, &ScreenInfo::backgroundImageAllowed},
};

void writeScreenHeader(ImageBuffer& image, const ScreenInfo& screen, quint16 imageId)
{
    image.put8(0, 'H');
    image.put8(1, 'S');
    putFields<ScreenInfo>(image, 0, screen, kHeaderFields);
    image.put8(5, FrequencyCode(screen.frequencyIndex));
    image.put8(10, screen.disableBrightnessAdjustment);
    image.put8(13, screen.buttonSetting2);
    image.put16(16, imageId);
}

void appendSplitScreenBlock(ImageBuffer& image, const ScreenInfo& screen)
{
    // The differences are taken in 64 bits: a damaged file may hold any widths.
    const qint64 values[] = {
        qint64(screen.crossCenterWidth) - screen.crossTopWidth,
        screen.crossTopY,
        screen.crossTopWidth,
        screen.crossTopHeight,
        screen.crossCenterX,
        screen.crossCenterY,
        screen.crossCenterWidth,
        screen.crossCenterHeight,
        qint64(screen.crossCenterWidth) - screen.crossBottomWidth,
        screen.crossBottomY,
        screen.crossBottomWidth,
        screen.crossBottomHeight,
    };
    const qsizetype start = image.size();
    image.appendZeros(qsizetype(std::size(values)) * 2);
    for (size_t i = 0; i < std::size(values); ++i)
        image.put16(start + qsizetype(2 * i), std::uint32_t(values[i]));
}

// The image grows program by program, and each time it outgrows its room it is copied whole into
// fresh pages. So after each program the room is made at once for the programs still to come,
// taken to be as large on average as those written, and no larger than the controller's memory
// lets the image grow: the build stops after the program that passes it. A room that turns out
// short grows by half at least, so that the image is moved only a few times even then.
void reserveForRemainingPrograms(ImageBuffer& image, int headerLength, int written, int remaining,
                                 qint64 limit)
{
    if (written <= 0 || remaining <= 0)
        return;
    const qint64 programBytes = image.size() - headerLength;
    const qint64 average = programBytes / written + 1;
    const qint64 expected = std::min(programBytes + average * remaining, limit + average);
    const qint64 needed = headerLength + expected + kClosingBytes;
    if (needed > image.capacity())
        image.reserve(std::max(needed, image.capacity() + image.capacity() / 2));
}

// The positions of the screen's programs in the order the project file stores them: by the
// creation number of their nodes.
std::vector<int> storedOrder(const CScreen& screen)
{
    std::vector<int> order(size_t(screen.GetProgramCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&screen](int a, int b) {
        return screen.GetProgram(a)->node()->order < screen.GetProgram(b)->node()->order;
    });
    return order;
}

} // namespace

std::int32_t controllerMemoryLimit(int memory)
{
    if (memory == 0)
        return kMemory2MB;
    return memory == 1 ? kMemory8MB : 0;
}

ScreenImage BuildScreenImage(CScreen& screen, const ScreenImageInputs& inputs)
{
    ScreenImage result;
    const int selected = screen.CountSelectedPrograms();
    if (selected > kMaxImagePrograms) {
        result.refusal =
            ImageNotice{languageKey(u"ImageTooManyPrograms"),
                        {QString::number(selected), QString::number(kMaxImagePrograms)}};
        return result;
    }

    // The header length is settled by the programs written, known at the end; it is taken from the
    // programs selected and cut afterwards when the memory limit stopped the build early.
    int headerLength = selected > kShortHeaderPrograms ? kLongHeader : kShortHeader;
    ImageBuffer image;
    image.appendZeros(headerLength);
    writeScreenHeader(image, screen, inputs.imageId ? inputs.imageId() : randomImageId());

    const bool swapBlueGreen = inputs.swapBlueGreen && screen.color == kFullColour;
    ProgramBlockWriter writer(image, swapBlueGreen, result.notices, inputs.betweenSteps);
    const qint64 limit = controllerMemoryLimit(screen.programMemory);
    int written = 0;
    for (int index : storedOrder(screen)) {
        CProgram& program = *screen.GetProgram(index);
        if (program.ProgramCheck == 0)
            continue;
        image.putImageOffset(60 + 4 * written, image.size());
        if (!writer.append(program, index + 1, result.refusal))
            return result;
        ++written;
        if (inputs.betweenSteps)
            inputs.betweenSteps();
        if (image.size() - headerLength > limit) {
            result.overflow = true;
            break;
        }
        reserveForRemainingPrograms(image, headerLength, written, selected - written, limit);
    }
    if (written <= kShortHeaderPrograms && headerLength == kLongHeader) {
        image.removeBytes(kShortHeader, kLongHeader - kShortHeader);
        headerLength = kShortHeader;
    }
    image.put16(11, std::uint32_t(headerLength));
    image.put8(59, std::uint32_t(written));

    if (screen.screenType != 0) {
        image.put32(51, std::uint32_t(image.size()));
        appendSplitScreenBlock(image, screen);
    }
    image.append("HS");
    result.headerLength = headerLength;
    result.bytes = image.take();
    return result;
}

std::uint32_t FrequencyCode(int index)
{
    static constexpr std::uint32_t codes[] = {0, 60, 80, 100, 120, 140, 160, 180, 200};
    return index >= 0 && index <= 8 ? codes[index] : 0;
}
