#include "shell/frame/window_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint centreOver(const QWidget* owner)
{
    if (owner && owner->isVisible())
        return owner->mapToGlobal(owner->rect().center());
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().center() : QPoint();
}
