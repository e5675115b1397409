// Turns one screen frame's colour planes into the preview's LED picture: `leds`.
//
// The input is the planes in use (red; red and green; red, green and blue, as the colour type
// has them), each H rows of (W + 7) / 8 bytes; the output is Z x H rows of the picture's row
// bytes: 24-bit pixels in blue, green, red order, each row padded with zero bytes to a multiple
// of 4.

#include "tools/lxtool/support/command_registry.h"

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "player/preview/led_picture.h"
#include "player/preview/preview_frame_record.h"

namespace {

constexpr int kMaxScreenSide = 16384;
constexpr qint64 kMaxPictureBytes = qint64(1) << 30;

struct LedsRequest
{
    QString planesPath;
    QString outputPath;
    int colourType = 0;
    int width = 0;
    int height = 0;
    int zoom = 1;
};

std::optional<LedsRequest> parseLedsRequest(QStringList arguments)
{
    const std::optional<QString> output = lxtool::takeOutputPath(arguments);
    const auto parsed =
        lxtool::parseArguments(arguments, {QStringLiteral("colour-type"), QStringLiteral("width"),
                                           QStringLiteral("height"), QStringLiteral("zoom")});
    if (!output || !parsed || parsed->positional.size() != 1)
        return std::nullopt;
    const auto colour = lxtool::numberOption(*parsed, QStringLiteral("colour-type"), 0, 2);
    const auto width = lxtool::numberOption(*parsed, QStringLiteral("width"), 1, kMaxScreenSide);
    const auto height = lxtool::numberOption(*parsed, QStringLiteral("height"), 1, kMaxScreenSide);
    const auto zoom =
        lxtool::numberOption(*parsed, QStringLiteral("zoom"), kMinLedZoom, kMaxLedZoom);
    if (!colour || !width || !height || !zoom)
        return std::nullopt;
    return LedsRequest{
        parsed->positional.first(), *output, int(*colour), int(*width), int(*height), int(*zoom)};
}

} // namespace

LXTOOL_COMMAND(leds, "leds", "PLANES --colour-type C --width W --height H --zoom Z -o RGB",
               "PLANES RGB",
               "turn a screen's colour planes into the preview's LED picture (B,G,R rows of zoom "
               "x zoom cells)")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("leds"));
    const std::optional<LedsRequest> request = parseLedsRequest(arguments);
    if (!request)
        return lxtool::usageError(self);

    const qint64 planeBytes = qint64(PreviewPlaneRowBytes(request->width)) * request->height;
    const qint64 pictureBytes =
        qint64(PreviewRgbRowBytes(request->zoom, request->width)) * request->zoom * request->height;
    if (pictureBytes > kMaxPictureBytes) {
        lxtool::err() << "lxtool: the picture would exceed " << kMaxPictureBytes << " bytes"
                      << Qt::endl;
        return 1;
    }
    const int planeCount = request->colourType + 1;
    const qint64 expected = planeBytes * planeCount;
    const SmallFileRead file = readSmallRegularFile(request->planesPath, expected);
    if (!file && file.fault != FileReadFault::TooLarge)
        return lxtool::fileNotRead(request->planesPath, file.fault);
    const QByteArray& bytes = file.bytes;
    if (!file || bytes.size() != expected) {
        lxtool::err() << "lxtool: " << request->planesPath << " holds "
                      << (file ? qint64(bytes.size()) : expected + 1) << (file ? "" : " or more")
                      << " bytes; " << planeCount << " planes of " << request->width << " x "
                      << request->height << " LEDs are " << expected << Qt::endl;
        return lxtool::usageError(self);
    }

    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    LedPlanes planes{data, nullptr, nullptr, request->width, request->height};
    if (planeCount >= 2)
        planes.green = data + planeBytes;
    if (planeCount >= 3)
        planes.blue = data + 2 * planeBytes;
    QByteArray picture(qsizetype(pictureBytes), '\0');
    RenderLedPicture(planes, request->zoom, reinterpret_cast<std::uint8_t*>(picture.data()));
    if (const FileWriteResult written = writeFileAtomically(request->outputPath, picture);
        !written) {
        lxtool::err() << "lxtool: " << request->outputPath << ": " << written.error << Qt::endl;
        return 1;
    }
    return 0;
}
