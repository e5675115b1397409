#pragma once

// The program-wide watch for a click outside a dropped popup.
//
// A popup (the window dropped by a menu button, the picture window) hooks the watch with itself
// as target and lists further areas where a click does not count as outside (in screen
// coordinates); the target's own window, wherever it has been moved to, never counts as outside.
// The first left button press anywhere in the program outside those areas, or the program
// losing activation (a click in another program or on the desktop), unhooks the watch and posts
// message kControlNotify (with zero parameters) to the target, which closes itself. Only one
// popup is hooked at a time: hooking another target replaces the first.
// The one instance (globalMouseHook) and everything it keeps belong to the user-interface thread.

#include "controls/control_message.h"
#include "platform/threads/window_message.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class CClickOutsideWatch : public QObject
{
public:
    CClickOutsideWatch() = default;
    ~CClickOutsideWatch() override;

    // Unhooks any earlier target, then watches the program's clicks for `target`. Returns true.
    bool SetMouseHook(WindowHandle target);
    // Stops watching; the target gets nothing.
    void RemoveMouseHook();
    bool isHooked() const { return m_hooked; }
    WindowHandle target() const { return m_target; }

    // While disabled the watch sees clicks but reports none.
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Adds an area (screen coordinates) where a click does not count as outside.
    void AddGlobalRect(const QRect& rect) { m_rects.append(rect); }
    void ClearRectList() { m_rects.clear(); }
    const QList<QRect>& rects() const { return m_rects; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOutside(const QPoint& globalPoint) const;
    // A left press outside the areas, or the program losing activation.
    bool countsAsOutside(const QEvent* event) const;
    // Unhooks, then tells the target once.
    void reportOutside();

    QPointer<QObject> m_target;
    bool m_hooked = false;
    bool m_enabled = true;
    QList<QRect> m_rects;
};

// The one watch of the program, created on first use.
CClickOutsideWatch& globalMouseHook();
