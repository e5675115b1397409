#pragma once

// The program's plain push button: drawn as usual, then veiled while hovered or pressed
// (button_overlay.h), with an optional progress fill that its owner sets.

#include "controls/button_overlay.h"

#include <QPushButton>

class CLXButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    // Both 0 (the start) shows no progress; otherwise value / maximum of the width is filled.
    void SetProgress(int maximum, int value);
    ButtonState state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setState(ButtonState state);

    ButtonState m_state = ButtonState::Normal;
    int m_progressMax = 0;
    int m_progressValue = 0;
};
