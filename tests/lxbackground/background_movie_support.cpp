#include "tests/lxbackground/background_movie_support.h"

#include "tests/swf/swf_writer_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace bgtest {

QByteArray colourMovie(const QList<QRgb>& colours)
{
    swftest::MovieWriter movie(16, 4);
    for (int n = 0; n < colours.size(); ++n)
        swftest::defineRectangle(movie, std::uint16_t(n + 1), 0, 0, 16, 4, QColor(colours[n]));
    for (int n = 0; n < colours.size(); ++n) {
        if (n > 0)
            movie.remove(1);
        movie.place(1, std::uint16_t(n + 1));
        movie.showFrame();
    }
    movie.end();
    return movie.fws();
}

QRgb middleColour(const QImage& shown)
{
    return shown.isNull() ? 0 : shown.pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFF;
}

QList<QRgb> coloursShown(const std::function<QImage()>& shown, int count)
{
    QList<QRgb> seen{middleColour(shown())};
    QDeadlineTimer deadline(5000);
    while (seen.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (const QRgb now = middleColour(shown()); now != seen.last())
            seen.append(now);
    }
    return seen;
}

} // namespace bgtest
