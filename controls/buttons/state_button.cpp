#include "controls/buttons/state_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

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
