#include "controls/buttons/overlay_button.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

void OverlayButton::SetProgress(int maximum, int value)
{
    m_progressMax = maximum;
    m_progressValue = value;
    update();
}

void OverlayButton::setState(ButtonState state)
{
    if (state != m_state)
        update();
    m_state = state;
}

void OverlayButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    if (veilOn())
        paintButtonOverlay(painter, size(), m_state, palette().color(QPalette::Highlight));
    const QRect fill = progressRect(m_progressMax, m_progressValue);
    if (!fill.isEmpty())
        paintProgressFill(painter, fill);
}

ButtonState OverlayButton::restingState() const
{
    return isEnabled() && underMouse() ? ButtonState::Hovered : ButtonState::Normal;
}

void OverlayButton::enterEvent(QEnterEvent* event)
{
    // A press that comes back over the button keeps its pressed look; a disabled button takes
    // no veil.
    if (veilOn() && isEnabled() && !isDown())
        setState(ButtonState::Hovered);
    QPushButton::enterEvent(event);
}

void OverlayButton::leaveEvent(QEvent* event)
{
    if (veilOn())
        setState(ButtonState::Normal);
    QPushButton::leaveEvent(event);
}

void OverlayButton::mousePressEvent(QMouseEvent* event)
{
    if (veilOn())
        setState(ButtonState::Pressed);
    const QPointer<OverlayButton> alive(this);
    QPushButton::mousePressEvent(event);
    // A button with a menu runs it inside the press and gets no release when it closes; the
    // button may also be gone by then. While the menu held the mouse the window system may not
    // have told the button that the pointer left it, so the pointer's place decides.
    if (alive && veilOn()) {
        const bool pointerOver = rect().contains(mapFromGlobal(QCursor::pos()));
        setState(isDown() ? ButtonState::Pressed
                          : (pointerOver ? restingState() : ButtonState::Normal));
    }
}

void OverlayButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (veilOn()) {
        const bool inside = rect().contains(event->position().toPoint());
        setState(inside ? ButtonState::Hovered : ButtonState::Normal);
    }
    QPushButton::mouseReleaseEvent(event);
}

void OverlayButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && veilOn())
        setState(restingState());
    QPushButton::changeEvent(event);
}
