#include "controls/buttons/state_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

void CStateButton::SetBackground(const QColor& background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Button, background);
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void CStateButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CStateButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CStateButton::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}
