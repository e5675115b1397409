#include "shell/frame/please_wait.h"

#include "shell/frame/please_wait_window.h"
#include "shell/frame/window_centre.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The guard whose window exists; touched only on the user-interface thread.
PleaseWait* g_activeGuard = nullptr;

bool onUserInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

PleaseWait::PleaseWait(QWidget* owner)
{
    if (!onUserInterfaceThread() || g_activeGuard)
        return;
    g_activeGuard = this;
    m_window = std::make_unique<CPleaseWaitWindow>();
    m_window->move(centreOver(owner) - m_window->rect().center());
    m_started.start();
}

PleaseWait::~PleaseWait()
{
    if (g_activeGuard == this)
        g_activeGuard = nullptr;
}

bool PleaseWait::exists()
{
    return onUserInterfaceThread() && g_activeGuard;
}

void PleaseWait::keepAlive()
{
    if (onUserInterfaceThread() && g_activeGuard)
        g_activeGuard->keepWindowAlive();
}

void PleaseWait::markDone()
{
    if (!onUserInterfaceThread() || !g_activeGuard)
        return;
    g_activeGuard->m_stage = Stage::Done;
    g_activeGuard->m_window->hide();
}

void PleaseWait::keepWindowAlive()
{
    if (m_stage == Stage::Done)
        return;
    if (m_stage == Stage::Waiting) {
        if (m_started.elapsed() <= kShowAfter_ms)
            return;
        m_stage = Stage::Shown;
        m_window->show();
        m_window->raise();
    }
    // A window the user closed stays closed.
    if (m_window->isVisible())
        QCoreApplication::processEvents();
}
