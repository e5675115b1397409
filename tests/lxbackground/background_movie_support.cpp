#include "tests/lxbackground/background_movie_support.h"

#include "tests/swf/swf_writer_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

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

QList<QRgb> coloursShown(const QObject& preview, const std::function<QImage()>& shown, int count)
{
    QList<QRgb> seen{middleColour(shown())};
    QTimer* ticks = preview.findChild<QTimer*>(QStringLiteral("previewTimer"));
    if (!ticks)
        return seen;
    // Connected after the preview's own slot, so this runs once the tick has shown its picture.
    // Once `count` colours are seen the ticks are held back until the end, so the picture the
    // caller meets next is the last one seen, even when an overdue tick is due at once.
    const QMetaObject::Connection watch = QObject::connect(ticks, &QTimer::timeout, [&] {
        if (const QRgb now = middleColour(shown()); now != seen.last())
            seen.append(now);
        if (seen.size() == count)
            ticks->blockSignals(true);
    });
    QDeadlineTimer deadline(5000);
    while (seen.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(watch);
    ticks->blockSignals(false);
    return seen;
}

} // namespace bgtest
