#include "plugins/reelpane/reelpane_play_window.h"

#include "swf/flash.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

// Often enough for any frame rate a movie gives.
constexpr int kRefresh_ms = 20;

} // namespace

ReelpanePlayWindow::ReelpanePlayWindow(std::unique_ptr<myflash::CFlash> movie)
    : m_movie(std::move(movie))
{
    setWindowTitle(m_movie->GetFlashPath());
    showCurrentFrame();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(&m_timer, &QTimer::timeout, this, [this] { showCurrentFrame(); });
    m_timer.start(kRefresh_ms);
}

ReelpanePlayWindow::~ReelpanePlayWindow() = default;

void ReelpanePlayWindow::showCurrentFrame()
{
    if (const QImage* frame = m_movie->GetFrameImage(0))
        setPixmap(QPixmap::fromImage(*frame));
}
