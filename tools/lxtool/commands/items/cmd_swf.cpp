// SWF movies: what a movie holds (`swf-info`) and one of its frames as a PNG (`swf-frame`).
//
// swf-info prints "VERSION FRAMES RATE WIDTH HEIGHT" on its first line: FRAMES the frames of the
// main timeline (what is drawn), RATE frames per second as a plain decimal ("12", "12.5"),
// WIDTH and HEIGHT the stage in pixels (decimals when the stage is not whole pixels). Then one
// line per tag kind by code, "NAME COUNT" with " skipped" when the kind is not drawn, and one
// line per placement feature not drawn, "(FEATURE) COUNT skipped".

#include "tools/lxtool/support/command_registry.h"

#include "swf/movie.h"
#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"
#include "swf/reading/tag_kinds.h"

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 20;
constexpr double MaxScale = 64;
constexpr qint64 MaxOutputPixels = 64 * 1024 * 1024;

std::shared_ptr<const swf::Movie> readOrSay(const QString& path)
{
    const swf::MovieResult result = swf::readMovieFile(path);
    if (result.readFault != FileReadFault::None)
        lxtool::fileNotRead(path, result.readFault);
    else if (!result.movie)
        lxtool::err() << "lxtool: " << path << ": " << swf::swfErrorText(result.error) << Qt::endl;
    return result.movie;
}

} // namespace

LXTOOL_COMMAND(swfInfo, "swf-info", "FILE", "FILE",
               "print a SWF movie's version, frames, rate, stage size and tag kinds")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("swf-info")));
    const std::shared_ptr<const swf::Movie> movie = readOrSay(arguments.first());
    if (!movie)
        return 1;
    const swf::TimelinePlayer player(movie);
    lxtool::out() << movie->version << ' ' << player.totalFrames() << ' ' << movie->frameRate << ' '
                  << movie->stage.width() / TwipsPerPixel << ' '
                  << movie->stage.height() / TwipsPerPixel << '\n';
    for (const auto& [code, kind] : movie->tagKinds) {
        lxtool::out() << swf::tagKindName(code) << ' ' << kind.count
                      << (kind.skipped ? " skipped" : "") << '\n';
    }
    for (auto it = movie->skippedFeatures.cbegin(); it != movie->skippedFeatures.cend(); ++it)
        lxtool::out() << '(' << it.key() << ") " << it.value() << " skipped\n";
    return 0;
}

LXTOOL_COMMAND(swfFrame, "swf-frame", "FILE N --scale S [--no-aa] -o OUT.png", "FILE OUT.png",
               "draw frame N (from 1) of a SWF movie at S times its stage size into a PNG")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("swf-frame"));
    QStringList rest = arguments;
    const bool antialias = rest.removeAll(QStringLiteral("--no-aa")) == 0;
    const std::optional<QString> outputPath = lxtool::takeOutputPath(rest);
    if (!outputPath)
        return lxtool::usageError(self);
    const auto parsed = lxtool::parseArguments(rest, {QStringLiteral("scale")});
    if (!parsed || parsed->positional.size() != 2 ||
        !parsed->options.contains(QStringLiteral("scale")))
        return lxtool::usageError(self);
    bool frameOk = false;
    bool scaleOk = false;
    const int frame = parsed->positional.at(1).toInt(&frameOk);
    const double scale = parsed->options.value(QStringLiteral("scale")).toDouble(&scaleOk);
    if (!frameOk || frame < 1 || !scaleOk || !(scale > 0) || scale > MaxScale) {
        lxtool::err() << "lxtool: N is a frame from 1, S a scale above 0 up to " << MaxScale
                      << Qt::endl;
        return 2;
    }

    const std::shared_ptr<const swf::Movie> movie = readOrSay(parsed->positional.first());
    if (!movie)
        return 1;
    if (const swf::SwfError error = swf::stageError(*movie); error != swf::SwfError::None) {
        lxtool::err() << "lxtool: " << parsed->positional.first() << ": "
                      << swf::swfErrorText(error) << Qt::endl;
        return 1;
    }
    // In 64 bits, and each side on its own first: a stage of 2^30 twips at scale 64 is far
    // beyond an int, and the product of two such sides beyond 64 bits.
    const qint64 width =
        std::max<qint64>(1, std::llround(movie->stage.width() / TwipsPerPixel * scale));
    const qint64 height =
        std::max<qint64>(1, std::llround(movie->stage.height() / TwipsPerPixel * scale));
    if (width > MaxOutputPixels || height > MaxOutputPixels || width * height > MaxOutputPixels) {
        lxtool::err() << "lxtool: " << width << " x " << height << " pixels is too large"
                      << Qt::endl;
        return 1;
    }
    swf::TimelinePlayer player(movie);
    if (const swf::SwfError error = player.gotoFrame(frame); error != swf::SwfError::None) {
        lxtool::err() << "lxtool: frame " << frame << ": " << swf::swfErrorText(error) << Qt::endl;
        return 1;
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (!swf::renderFrame(player, image, antialias)) {
        lxtool::err() << "lxtool: frame " << frame << ": "
                      << swf::swfErrorText(swf::SwfError::TooComplex) << Qt::endl;
        return 1;
    }
    return lxtool::writePngFile(image, *outputPath) ? 0 : 1;
}
