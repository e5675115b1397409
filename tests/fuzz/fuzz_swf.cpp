// libFuzzer target of the SWF movie reader: any bytes as a movie file, and for a movie that
// loads, its first frames played and drawn small, with and without antialiasing. Nothing may
// crash or leak; a refused movie must say why; a movie that loads has at least one frame.

#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int FramesDrawn = 4;
constexpr int ImageSize = 16;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const swf::MovieResult result = swf::readMovie(file);
    if (!result.movie) {
        if (result.error == swf::SwfError::None)
            std::abort();
        return 0;
    }
    swf::TimelinePlayer player(result.movie);
    if (player.totalFrames() < 1)
        std::abort();
    QImage image(ImageSize, ImageSize, QImage::Format_RGB32);
    for (int frame = 1; frame <= FramesDrawn; ++frame) {
        if (player.gotoFrame(frame) != swf::SwfError::None)
            return 0;
        swf::renderFrame(player, image, frame % 2 == 0);
    }
    return 0;
}
