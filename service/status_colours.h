#pragma once

// The colours of the service windows' status lines: green for success and progress, red for
// what is pending or failed, on white or on the colour of the dialog's buttons.

#include <QColor>
#include <QPalette>
#include <QWidget>

inline const QColor kStatusGreen(30, 153, 67);
inline const QColor kStatusRed(255, 0, 0);
inline const QColor kStatusWhite(255, 255, 255);

inline QColor buttonFaceColour(const QWidget* widget)
{
    QColor colour = widget->palette().color(QPalette::Button);
    colour.setAlpha(255);
    return colour;
}
