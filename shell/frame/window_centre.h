#pragma once

#include <QPoint>

class QWidget;

// The point a small window is centred on: the middle of `owner`'s client area, or of the work
// area of its screen (the primary screen without an owner) while `owner` is not on view.
QPoint centreOver(const QWidget* owner);
