#include "controls/mouse_hook.h"

#include <QApplication>
#include <QMouseEvent>

CHook::~CHook()
{
    RemoveMouseHook();
}

bool CHook::SetMouseHook(WindowHandle target)
{
    RemoveMouseHook();
    m_target = target;
    qApp->installEventFilter(this);
    m_hooked = true;
    return true;
}

void CHook::RemoveMouseHook()
{
    if (!m_hooked)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_hooked = false;
}

bool CHook::isOutside(const QPoint& globalPoint) const
{
    for (const QRect& rect : m_rects) {
        if (rect.contains(globalPoint))
            return false;
    }
    return true;
}

bool CHook::eventFilter(QObject* watched, QEvent* event)
{
    // A press reaches the window first and then each widget it propagates through; the window's
    // copy is enough to decide, and the watch is gone after the first outside click anyway.
    if (m_hooked && m_enabled && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && isOutside(press->globalPosition().toPoint())) {
            RemoveMouseHook();
            if (m_target)
                postMessage(m_target, kPopupClickOutside);
        }
    }
    return QObject::eventFilter(watched, event);
}

CHook& globalMouseHook()
{
    static CHook hook;
    return hook;
}
