#include "controls/buttons/click_outside_watch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

CClickOutsideWatch::~CClickOutsideWatch()
{
    RemoveMouseHook();
}

bool CClickOutsideWatch::SetMouseHook(WindowHandle target)
{
    RemoveMouseHook();
    m_target = target;
    qApp->installEventFilter(this);
    m_hooked = true;
    return true;
}

void CClickOutsideWatch::RemoveMouseHook()
{
    if (!m_hooked)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_hooked = false;
}

bool CClickOutsideWatch::isOutside(const QPoint& globalPoint) const
{
    // The target is asked where it is now: the user may have dragged it since it was hooked.
    const auto* targetWindow = qobject_cast<const QWidget*>(m_target.data());
    if (targetWindow && targetWindow->isVisible() &&
        targetWindow->frameGeometry().contains(globalPoint))
        return false;
    for (const QRect& rect : m_rects) {
        if (rect.contains(globalPoint))
            return false;
    }
    return true;
}

bool CClickOutsideWatch::countsAsOutside(const QEvent* event) const
{
    if (event->type() == QEvent::ApplicationStateChange) {
        const auto* change = static_cast<const QApplicationStateChangeEvent*>(event);
        return change->applicationState() != Qt::ApplicationActive;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* press = static_cast<const QMouseEvent*>(event);
    return press->button() == Qt::LeftButton && isOutside(press->globalPosition().toPoint());
}

void CClickOutsideWatch::reportOutside()
{
    RemoveMouseHook();
    if (m_target)
        postMessage(m_target, kControlNotify);
}

bool CClickOutsideWatch::eventFilter(QObject* watched, QEvent* event)
{
    // A press reaches the window first and then each widget it propagates through; the window's
    // copy is enough to decide, and the watch is gone after the first outside click anyway.
    // Clicks in other programs never reach this program; it only learns that it lost activation.
    if (m_hooked && m_enabled && countsAsOutside(event))
        reportOutside();
    return QObject::eventFilter(watched, event);
}

CClickOutsideWatch& globalMouseHook()
{
    static CClickOutsideWatch hook;
    return hook;
}
