#pragma once

// The translucent look that the program's buttons lay over their normal drawing: a vertical
// gradient towards the highlight colour with a highlight frame while hovered or pressed, and a
// red progress fill.

#include <QColor>
#include <QRect>

class QPainter;

enum class ButtonState { Normal = 0, Hovered = 1, Pressed = 2 };

// Fills (0, 0, size) with the gradient of `state` and frames it with a 2-pixel pen of
// `highlight`; draws nothing for the normal state.
void paintButtonOverlay(QPainter& painter, QSize size, ButtonState state, const QColor& highlight);

// Fills `rect` with the translucent red of a progress fill.
void paintProgressFill(QPainter& painter, const QRect& rect);
