#include "controls/overlay_button.h"

#include <QMouseEvent>
#include <QPainter>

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

void OverlayButton::enterEvent(QEnterEvent* event)
{
    // A press that comes back over the button keeps its pressed look.
    if (veilOn() && m_state == ButtonState::Normal)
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
    QPushButton::mousePressEvent(event);
}

void OverlayButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (veilOn()) {
        const bool inside = rect().contains(event->position().toPoint());
        setState(inside ? ButtonState::Hovered : ButtonState::Normal);
    }
    QPushButton::mouseReleaseEvent(event);
}
