// The play button's window offscreen: the movie on its own in a top-level window of the size it
// is given, centred on the desktop, moving on one picture per frame at the movie's frame rate.

#include "plugins/flash/flash_play_window.h"
#include "tests/plugins/flash/flash_capture_support.h"
#include "tests/support/test_support.h"
#include "tests/swf/swf_writer_support.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kStageWidth = 32;

// The stage column that the window's picture lights (the movie's frame number), or -1.
int litColumn(const FlashPlayWindow& window)
{
    const QImage picture = window.pixmap().toImage();
    const int middle = picture.height() / 2;
    for (int x = 0; x < picture.width(); ++x) {
        if (qRed(picture.pixel(x, middle)) > 128)
            return x * kStageWidth / picture.width();
    }
    return -1;
}

TEST(FlashPlayWindow, PlaysTheMovieAtItsFrameRateCentredOnTheDesktop)
{
    QTemporaryDir dir;
    // 30 frames a second; frame k lights stage column k.
    const QString path = flashtest::writeMovie(dir, QStringLiteral("columns.swf"),
                                               flashtest::columnMovie(30, kStageWidth));
    qint64 now_ms = 0;
    FlashPlayWindow window([&now_ms] { return now_ms; });
    ASSERT_TRUE(window.Show(path, 160, 120));
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(160, 120));
    const QPoint fromCentre =
        window.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within what a window frame adds.
    EXPECT_LE(fromCentre.manhattanLength(), 8) << fromCentre.x() << " " << fromCentre.y();
    EXPECT_EQ(window.frameInterval_ms(), 33);
    EXPECT_EQ(litColumn(window), 0);

    // A tenth of a second is three frames of the movie.
    now_ms = 100;
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return litColumn(window) == 3; }))
        << litColumn(window);
}

TEST(FlashPlayWindow, FrameIntervalFollowsTheMoviesRate)
{
    QTemporaryDir dir;
    struct Case
    {
        double rate;
        int interval_ms; // 0: the first picture stays
    };
    for (const Case c : {Case{30, 33}, Case{12, 83}, Case{0, 0}}) {
        swftest::MovieWriter movie(kStageWidth, 8, c.rate);
        movie.background(Qt::black);
        movie.showFrame();
        movie.end();
        const QString path =
            flashtest::writeMovie(dir, QStringLiteral("rate%1.swf").arg(c.rate), movie.fws());
        FlashPlayWindow window;
        ASSERT_TRUE(window.Show(path, 120, 120)) << c.rate;
        EXPECT_EQ(window.frameInterval_ms(), c.interval_ms) << c.rate;
    }
}

TEST(FlashPlayWindow, AMovieThatCannotBeReadShowsNothing)
{
    QTemporaryDir dir;
    const QString broken =
        flashtest::writeMovie(dir, QStringLiteral("broken.swf"), QByteArray("not a movie"));
    const struct
    {
        QString path;
        swf::SwfError error;
    } cases[] = {{dir.filePath(QStringLiteral("missing.swf")), swf::SwfError::FileUnreadable},
                 {broken, swf::SwfError::NotSwf}};
    for (const auto& c : cases) {
        FlashPlayWindow window;
        EXPECT_FALSE(window.Show(c.path, 120, 120));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.LoadError(), c.error) << c.path.toStdString();
    }
}

} // namespace
