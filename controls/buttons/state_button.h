#pragma once

// A button that shows a state but cannot be pressed by the mouse or the keyboard; its owner
// sets it (setChecked, setText).

#include <QPushButton>

class CStateButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
