// Plays a multi-colour text area's frame block as its preview player copies it, without
// sleeping, and writes the screen after every frame copied: `play-colour-text`.
//
// Each record is the whole screen's planes in use (red, green, blue as the colour type has them;
// each H rows of (W + 7) / 8 bytes) after the player copied frame i mod F, starting from the
// planes of --init (else dark). The pause after a pass writes nothing.

#include "tools/lxtool/support/command_registry.h"

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "player/colour_text_player_frames.h"
#include "player/colour_text_player_loop.h"
#include "player/plane_blit.h"

#include <climits>
#include <optional>

namespace {

constexpr int kLargestColourTextSide = 16384;
constexpr qint64 kMaxColourTextOutputBytes = qint64(1) << 30;
// A frame block counts its length in a signed 32-bit word.
constexpr qint64 kLargestFrameBlockFile = INT_MAX;

struct ColourTextPlayRequest
{
    QString blockPath;
    QString initPath;
    QString outputPath;
    int frameCount = 0;
    int colourType = 0;
    int width = 0;
    int height = 0;
    qint64 records = 0;
};

// The two values after "--screen", taken out of `arguments` as options of their own names.
std::optional<QStringList> takeScreenSize(QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--screen"));
    if (at < 0 || at + 2 >= arguments.size())
        return std::nullopt;
    QStringList size = arguments.mid(at + 1, 2);
    arguments.remove(at, 3);
    return QStringList{QStringLiteral("--screen-width"), size[0], QStringLiteral("--screen-height"),
                       size[1]};
}

std::optional<ColourTextPlayRequest> parseColourTextRequest(QStringList arguments)
{
    const std::optional<QString> output = lxtool::takeOutputPath(arguments);
    const std::optional<QStringList> screen = takeScreenSize(arguments);
    if (!output || !screen)
        return std::nullopt;
    const auto parsed = lxtool::parseArguments(
        arguments + *screen,
        {QStringLiteral("frames"), QStringLiteral("colour-type"), QStringLiteral("steps"),
         QStringLiteral("init"), QStringLiteral("screen-width"), QStringLiteral("screen-height")});
    if (!parsed || parsed->positional.size() != 1)
        return std::nullopt;
    const auto frames = lxtool::numberOption(*parsed, QStringLiteral("frames"), 0, UINT16_MAX);
    const auto colour = lxtool::numberOption(*parsed, QStringLiteral("colour-type"), 0, 2);
    const auto steps = lxtool::numberOption(*parsed, QStringLiteral("steps"), 0, INT32_MAX);
    const auto width =
        lxtool::numberOption(*parsed, QStringLiteral("screen-width"), 1, kLargestColourTextSide);
    const auto height =
        lxtool::numberOption(*parsed, QStringLiteral("screen-height"), 1, kLargestColourTextSide);
    if (!frames || !colour || !steps || !width || !height)
        return std::nullopt;
    return ColourTextPlayRequest{parsed->positional.first(),
                                 parsed->options.value(QStringLiteral("init")),
                                 *output,
                                 int(*frames),
                                 int(*colour),
                                 int(*width),
                                 int(*height),
                                 *steps};
}

std::optional<QByteArray> readFile(const QString& path)
{
    SmallFileRead file = readSmallRegularFile(path, kLargestFrameBlockFile);
    if (!file) {
        lxtool::fileNotRead(path, file.fault);
        return std::nullopt;
    }
    return std::move(file.bytes);
}

// The screen's planes in use, one after another, as --init gives them or dark.
std::optional<QByteArray> initialScreen(const ColourTextPlayRequest& request, qint64 screenBytes)
{
    if (request.initPath.isEmpty())
        return QByteArray(screenBytes, '\0');
    std::optional<QByteArray> planes = readFile(request.initPath);
    if (planes && planes->size() != screenBytes) {
        lxtool::err() << "lxtool: " << request.initPath << ": the planes in use of this screen are "
                      << screenBytes << " bytes, not " << planes->size() << Qt::endl;
        return std::nullopt;
    }
    return planes;
}

} // namespace

LXTOOL_COMMAND(playColourText, "play-colour-text",
               "BLOCK --frames F --colour-type C --screen W H --steps N [--init PLANES] -o OUT",
               "BLOCK PLANES OUT",
               "play a multi-colour text frame block without sleeping; write the screen's planes "
               "after each frame copied, N records")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("play-colour-text"));
    const std::optional<ColourTextPlayRequest> request = parseColourTextRequest(arguments);
    if (!request)
        return lxtool::usageError(self);

    const std::optional<QByteArray> block = readFile(request->blockPath);
    if (!block)
        return 1;
    const std::optional<ColourTextFrames> frames = ColourTextFrames::read(
        {reinterpret_cast<const std::uint8_t*>(block->constData()), std::size_t(block->size())},
        request->colourType, request->frameCount);
    if (!frames) {
        lxtool::err() << "lxtool: " << request->blockPath
                      << ": the block has no frame to play on this screen" << Qt::endl;
        return 1;
    }

    const qint64 planeBytes = qint64((request->width + 7) / 8) * request->height;
    const int planes = request->colourType + 1;
    if (planeBytes * planes * request->records > kMaxColourTextOutputBytes) {
        lxtool::err() << "lxtool: the records would exceed " << kMaxColourTextOutputBytes
                      << " bytes" << Qt::endl;
        return 1;
    }
    std::optional<QByteArray> screen = initialScreen(*request, planeBytes * planes);
    if (!screen)
        return 1;
    std::array<std::uint8_t*, kMaxColourPlanes> planePointers{};
    for (int plane = 0; plane < planes; ++plane)
        planePointers[std::size_t(plane)] =
            reinterpret_cast<std::uint8_t*>(screen->data()) + plane * planeBytes;
    const ScreenPlanes target = screenPlanes(planePointers, request->width, int(planeBytes));

    // The player's own loop, with a wait that lets no time pass and ends it after N records.
    QByteArray records;
    qint64 written = 0;
    ColourTextPlayLoop::Hooks hooks;
    hooks.copyFrame = [&](int index) {
        if (written == request->records)
            return;
        frames->copyFrame(index, target);
        // Bytes, not the array: an empty array would share the planes the copies go on writing.
        records.append(screen->constData(), screen->size());
        ++written;
    };
    hooks.wait = [&](int) -> std::optional<ThreadMessage> {
        if (written == request->records)
            return ThreadMessage{kThreadMessageQuit, 0, 0, {}};
        return std::nullopt;
    };
    ColourTextPlayLoop(*frames, 0, std::move(hooks)).play(nullptr);

    if (const FileWriteResult result = writeFileAtomically(request->outputPath, records); !result) {
        lxtool::err() << "lxtool: " << request->outputPath << ": " << result.error << Qt::endl;
        return 1;
    }
    return 0;
}
