#include "controls/lx_button.h"

#include <QMouseEvent>
#include <QPainter>

void CLXButton::SetProgress(int maximum, int value)
{
    m_progressMax = maximum;
    m_progressValue = value;
    update();
}

void CLXButton::setState(ButtonState state)
{
    m_state = state;
    update();
}

void CLXButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    paintButtonOverlay(painter, size(), m_state, palette().color(QPalette::Highlight));
    if (m_progressMax != 0 && m_progressValue != 0) {
        // The fill keeps clear of the left, top and bottom edge pixels' worth of the frame.
        const int fillWidth = (width() - 1) * m_progressValue / m_progressMax;
        paintProgressFill(painter, QRect(0, 0, fillWidth, height() - 2));
    }
}

void CLXButton::enterEvent(QEnterEvent* event)
{
    if (m_state == ButtonState::Normal)
        setState(ButtonState::Hovered);
    QPushButton::enterEvent(event);
}

void CLXButton::leaveEvent(QEvent* event)
{
    setState(ButtonState::Normal);
    QPushButton::leaveEvent(event);
}

void CLXButton::mousePressEvent(QMouseEvent* event)
{
    setState(ButtonState::Pressed);
    QPushButton::mousePressEvent(event);
}

void CLXButton::mouseReleaseEvent(QMouseEvent* event)
{
    setState(ButtonState::Hovered);
    QPushButton::mouseReleaseEvent(event);
}
