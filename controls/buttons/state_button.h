#pragma once

// A button that shows a state but cannot be pressed by the mouse or the keyboard; its owner
// sets it (setChecked, setText). It keeps the background colour its owner gives.

#include <QPushButton>

class CStateButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    void SetBackground(const QColor& background);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
