// Plays an area data block as the area player does, without sleeping, and writes the screen
// after every display and clear step: `play-area`.
//
// Each record is the whole screen's planes in use (red, green, blue as the colour type has them;
// each H rows of (W + 7) / 8 bytes), written after the step's blit, in the player's order, cycle
// after cycle; the dwell writes nothing.

#include "tools/lxtool/support/command_registry.h"

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "player/area_data_block.h"
#include "player/effects/area_effect_player.h"
#include "player/plane_blit.h"

#include <climits>
#include <vector>

namespace {

constexpr int kLargestPlayScreenSide = 16384;
constexpr qint64 kMaxOutputBytes = qint64(1) << 30;
// An area data block counts its length in a signed 32-bit word.
constexpr qint64 kLargestBlockFile = INT_MAX;

struct PlayRequest
{
    QString blockPath;
    QString outputPath;
    int colourType = 0;
    int width = 0;
    int height = 0;
    qint64 records = 0;
    bool textEnd = false;
    std::optional<std::uint32_t> seed;
};

// "--screen W H" takes two values, which the shared parser does not know.
std::optional<PlayRequest> parsePlayRequest(QStringList arguments)
{
    PlayRequest request;
    request.textEnd = arguments.removeAll(QStringLiteral("--text-end")) > 0;
    const std::optional<QString> output = lxtool::takeOutputPath(arguments);
    const qsizetype screen = arguments.indexOf(QStringLiteral("--screen"));
    if (!output || screen < 0 || screen + 2 >= arguments.size())
        return std::nullopt;
    QStringList size = arguments.mid(screen + 1, 2);
    arguments.remove(screen, 3);
    const auto parsed =
        lxtool::parseArguments(arguments, {QStringLiteral("colour-type"), QStringLiteral("steps"),
                                           QStringLiteral("seed")});
    if (!parsed || parsed->positional.size() != 1 || size.size() != 2 ||
        !parsed->options.contains(QStringLiteral("colour-type")) ||
        !parsed->options.contains(QStringLiteral("steps")))
        return std::nullopt;
    lxtool::ParsedArguments sizes;
    sizes.options.insert(QStringLiteral("screen width"), size[0]);
    sizes.options.insert(QStringLiteral("screen height"), size[1]);
    const auto colour = lxtool::numberOption(*parsed, QStringLiteral("colour-type"), 0, 2);
    const auto steps = lxtool::numberOption(*parsed, QStringLiteral("steps"), 0, INT32_MAX);
    const auto width =
        lxtool::numberOption(sizes, QStringLiteral("screen width"), 1, kLargestPlayScreenSide);
    const auto height =
        lxtool::numberOption(sizes, QStringLiteral("screen height"), 1, kLargestPlayScreenSide);
    if (!colour || !steps || !width || !height)
        return std::nullopt;
    if (parsed->options.contains(QStringLiteral("seed"))) {
        const auto seed = lxtool::numberOption(*parsed, QStringLiteral("seed"), 0, UINT32_MAX);
        if (!seed)
            return std::nullopt;
        request.seed = std::uint32_t(*seed);
    }
    request.blockPath = parsed->positional.first();
    request.outputPath = *output;
    request.colourType = int(*colour);
    request.width = int(*width);
    request.height = int(*height);
    request.records = *steps;
    return request;
}

} // namespace

LXTOOL_COMMAND(playArea, "play-area",
               "BLOCK --colour-type C --screen W H --steps N [--text-end] [--seed S] -o OUT",
               "BLOCK OUT",
               "play an area data block without sleeping; write the screen's planes after each "
               "display and clear step, N records")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("play-area"));
    const std::optional<PlayRequest> request = parsePlayRequest(arguments);
    if (!request)
        return lxtool::usageError(self);

    const SmallFileRead file = readSmallRegularFile(request->blockPath, kLargestBlockFile);
    if (!file)
        return lxtool::fileNotRead(request->blockPath, file.fault);
    const QByteArray& bytes = file.bytes;
    const AreaBlockResult parsed = readAreaDataBlock(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
        request->colourType);
    if (!parsed.block) {
        lxtool::err() << "lxtool: " << request->blockPath << ": "
                      << areaBlockFaultText(parsed.fault) << Qt::endl;
        return 1;
    }
    if (parsed.block->usesRandomEffects() && !request->seed) {
        lxtool::err() << "lxtool: the block plays random effects: give --seed" << Qt::endl;
        return 2;
    }

    const int rowBytes = (request->width + 7) / 8;
    const qint64 planeBytes = qint64(rowBytes) * request->height;
    const int planes = request->colourType + 1;
    if (planeBytes * planes * request->records > kMaxOutputBytes) {
        lxtool::err() << "lxtool: the records would exceed " << kMaxOutputBytes << " bytes"
                      << Qt::endl;
        return 1;
    }
    std::vector<std::uint8_t> screen(std::size_t(planeBytes * planes), 0);
    std::array<std::uint8_t*, kMaxColourPlanes> planePointers{};
    for (int plane = 0; plane < planes; ++plane)
        planePointers[std::size_t(plane)] = screen.data() + plane * planeBytes;
    const ScreenPlanes target = screenPlanes(planePointers, request->width, int(planeBytes));

    AreaEffectPlayer player(*parsed.block, request->textEnd, request->seed.value_or(0));
    // With no step in a whole round of the block's frames, no step will ever come.
    qint64 framesInBlock = 0;
    for (const AreaPageHeader& page : parsed.block->pages)
        framesInBlock += page.frameCount;
    QByteArray records;
    qint64 idleCycles = 0;
    while (records.size() < planeBytes * planes * request->records) {
        const PlayerStep step = player.next();
        if (step.kind == PlayerStep::Kind::Idle) {
            if (++idleCycles > framesInBlock) {
                lxtool::err() << "lxtool: the block has no step to play" << Qt::endl;
                return 1;
            }
            continue;
        }
        idleCycles = 0;
        blitArea(player.display(), target);
        // The planes stay this command's own: the blit goes on writing into them.
        records.append(reinterpret_cast<const char*>(screen.data()), qsizetype(screen.size()));
    }
    if (const FileWriteResult written = writeFileAtomically(request->outputPath, records);
        !written) {
        lxtool::err() << "lxtool: " << request->outputPath << ": " << written.error << Qt::endl;
        return 1;
    }
    return 0;
}
