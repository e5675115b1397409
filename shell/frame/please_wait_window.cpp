#include "shell/frame/please_wait_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kStepTimer = 1;
constexpr QSize kWindowSize(320, 24);

} // namespace

int nextPleaseWaitBarPosition(int position)
{
    const int next = position + kPleaseWaitBarStep;
    return next > kPleaseWaitBarMaximum ? 0 : next;
}

CPleaseWaitWindow::CPleaseWaitWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , MessageWindow(this)
    , m_bar(new QProgressBar(this))
{
    // While the window shows, the user's input to every other window is blocked.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWindowSize);

    m_bar->setRange(0, kPleaseWaitBarMaximum);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    // The window is dragged by any point, the bar included.
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);

    SetTimer(kStepTimer, kPleaseWaitStepInterval_ms);
}

int CPleaseWaitWindow::barPosition() const
{
    return m_bar->value();
}

void CPleaseWaitWindow::OnTimer(int id)
{
    if (id != kStepTimer)
        return;
    m_bar->setValue(nextPleaseWaitBarPosition(m_bar->value()));
    // Windows opened meanwhile must not hide it.
    if (isVisible())
        raise();
}

void CPleaseWaitWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QWindow* window = windowHandle();
    if (window && window->startSystemMove())
        return;
    // The window system cannot move the window itself: follow the mouse.
    m_grabOffset = event->globalPosition().toPoint() - pos();
}

void CPleaseWaitWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grabOffset && event->buttons().testFlag(Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_grabOffset);
}

void CPleaseWaitWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_grabOffset.reset();
}

void CPleaseWaitWindow::closeEvent(QCloseEvent* event)
{
    KillTimer(kStepTimer);
    event->accept();
}
