#include "tests/plugins/reelpane/reelpane_movie_support.h"

#include "tests/support/test_support.h"
#include "tests/swf/swf_writer_support.h"

#include <QColor>
#include <QTransform>

namespace reelpanetest {

bool writeMovingBarMovie(const QString& path, int frames)
{
    swftest::MovieWriter movie(32, 16);
    movie.background(Qt::black);
    swftest::defineRectangle(movie, 1, 0, 0, 4, 16, Qt::red);
    movie.place(1, 1);
    movie.showFrame();
    for (int frame = 1; frame < frames; ++frame) {
        movie.place(1, std::nullopt, QTransform::fromTranslate(frame * swftest::Twips, 0), true);
        movie.showFrame();
    }
    movie.end();
    return testsupport::writeFile(path, movie.fws());
}

} // namespace reelpanetest
