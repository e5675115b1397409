#include "plugins/flash/flash_play_window.h"

#include "swf/movie.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>

FlashPlayWindow::FlashPlayWindow(myflash::CFlash::Clock clock)
    : m_movie(clock ? std::make_unique<myflash::CFlash>(std::move(clock))
                    : std::make_unique<myflash::CFlash>())
{
    connect(&m_timer, &QTimer::timeout, this, [this] { showCurrentFrame(); });
}

FlashPlayWindow::~FlashPlayWindow() = default;

bool FlashPlayWindow::Show(const QString& path, int width, int height)
{
    m_timer.stop();
    // A file that does not exist cannot be read either.
    if (!m_movie->LoadMovie(path, width, height)) {
        hide();
        return false;
    }
    setWindowTitle(path);
    setFixedSize(width, height);
    showCurrentFrame();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    if (const int interval = frameInterval_ms(); interval > 0)
        m_timer.start(interval);
    return true;
}

int FlashPlayWindow::frameInterval_ms() const
{
    const swf::Movie* movie = m_movie->GetMovie();
    if (movie == nullptr || !(movie->frameRate > 0))
        return 0;
    return std::max(1, int(std::lround(1000 / movie->frameRate)));
}

void FlashPlayWindow::showCurrentFrame()
{
    if (const QImage* frame = m_movie->GetFrameImage(0))
        setPixmap(QPixmap::fromImage(*frame));
}
