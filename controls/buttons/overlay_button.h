#pragma once

// The part that the program's two push buttons (push_button.h, lx_menu_button.h) share: drawn as
// usual, then veiled while hovered or pressed (button_veil.h), with a progress fill that the
// owner sets. Each kind says whether its veil is on and how much of it the fill covers.

#include "controls/buttons/button_veil.h"

#include <QPushButton>

class OverlayButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    void SetProgress(int maximum, int value);
    ButtonState state() const { return m_state; }

protected:
    // Off: no veil, and the state stays normal whatever the mouse does.
    virtual bool veilOn() const { return true; }
    // The part the progress fill covers for `value` of `maximum`; empty for none.
    virtual QRect progressRect(int maximum, int value) const = 0;
    void setState(ButtonState state);
    // Hovered while enabled and under the mouse, else normal.
    ButtonState restingState() const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ButtonState m_state = ButtonState::Normal;
    int m_progressMax = 0;
    int m_progressValue = 0;
};
