#include "swf_render_support.h"

#include "swf/playing/movie_renderer.h"
#include "swf/playing/timeline_player.h"
#include "swf/reading/movie_reader.h"

#include <cstdlib>

namespace swftest {

Rendered renderMovie(const QByteArray& file, int frame, int width, int height, bool antialias)
{
    const swf::MovieResult result = swf::readMovie(file);
    if (!result.movie)
        return {result.error, {}};
    swf::TimelinePlayer player(result.movie);
    if (const swf::SwfError error = player.gotoFrame(frame); error != swf::SwfError::None)
        return {error, {}};
    const QSize stage = (result.movie->stage.size() / 20).toSize();
    QImage image(width > 0 ? width : stage.width(), height > 0 ? height : stage.height(),
                 QImage::Format_RGB32);
    swf::renderFrame(player, image, antialias);
    return {swf::SwfError::None, image};
}

bool near(QRgb actual, const QColor& expected, int tolerance)
{
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

} // namespace swftest
