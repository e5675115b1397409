#include "shell/app/splash_window.h"

#include "platform/app_folders.h"
#include "shell/frame/window_centre.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

constexpr int kCloseTimer = 1;

QString splashPicturePath()
{
    return GetAppDirectory() + QStringLiteral("/images/flash.jpg");
}

} // namespace

void CSplashWindow::ShowSplashScreen(QWidget* parent)
{
    static bool shownOnce = false;
    if (shownOnce)
        return;
    shownOnce = true;

    const QImage picture(splashPicturePath());
    if (picture.isNull()) {
        qWarning("The splash picture %s cannot be read.", qPrintable(splashPicturePath()));
        return;
    }
    auto* splash = new CSplashWindow(picture, parent);
    splash->show();
    // Start-up goes on without the event loop for a while: draw the picture now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CSplashWindow::CSplashWindow(const QImage& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , MessageWindow(this)
    , m_picture(picture)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_picture.size());
    move(centreOver(parent) - rect().center());
    SetTimer(kCloseTimer, kShowFor_ms);
}

void CSplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void CSplashWindow::OnTimer(int id)
{
    if (id != kCloseTimer)
        return;
    KillTimer(kCloseTimer);
    close();
    if (parentWidget())
        parentWidget()->update();
}
