#pragma once

// The program's menu button: a push button that drops a menu (QPushButton::setMenu) or a popup
// window of its owner's, with the hover and pressed veil of button_overlay.h while its owner
// switches the effect on, and a progress fill that is never empty while a maximum is set.
//
// ShowPopup places the popup under the button (over it when the desktop has no room below),
// slides it open and hooks the program's click watch (mouse_hook.h) for it: the popup, a
// MessageWindow, gets kPopupClickOutside on the first click outside the button and itself.
// The owner keeps the popup; destroying the button unhooks the watch.

#include "controls/button_overlay.h"

#include <QPointer>
#include <QPushButton>

class QPropertyAnimation;

struct PopupPlacement
{
    QPoint topLeft;
    bool above = false; // slides upward from the button's top edge
};

// Where a popup of `popupSize` goes for a button at `button` on `desktop` (screen coordinates):
// at the button's left edge (0 when that is off the left of the desktop), flush with the
// desktop's right edge when the button passes it; below the button unless it would pass the
// desktop's bottom edge.
PopupPlacement placePopup(const QRect& button, const QRect& desktop, QSize popupSize);

class CLXMenuButton : public QPushButton
{
public:
    static constexpr int kSlideDuration_ms = 200;

    using QPushButton::QPushButton;
    ~CLXMenuButton() override;

    // Off (the start): the button looks and behaves as a plain menu button.
    void setEffect(bool on);
    // A maximum of 0 (the start) shows no progress; otherwise (value + 1) / maximum of the width
    // is filled.
    void SetProgress(int maximum, int value);
    ButtonState state() const { return m_state; }

    // Shows `popup` (a top-level window) next to the button and watches for a click outside.
    void ShowPopup(QWidget* popup);
    // The slide of the last ShowPopup; its end value is where the popup comes to rest.
    QPropertyAnimation* popupAnimation() const { return m_slide; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect screenRect() const;
    void setState(ButtonState state);

    ButtonState m_state = ButtonState::Normal;
    bool m_effect = false;
    int m_progressMax = 0;
    int m_progressValue = 0;
    QPointer<QPropertyAnimation> m_slide;
};
