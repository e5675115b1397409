#include "controls/no_input_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

void CNoInputButton::SetBackground(const QColor& background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Button, background);
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void CNoInputButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CNoInputButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CNoInputButton::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}
