#pragma once

// The program's menu button: a push button that drops a menu (QPushButton::setMenu) or a popup
// window of its owner's, with the hover and pressed veil of overlay_button.h while its owner
// switches the effect on, and a progress fill that is never empty while a maximum is set.
//
// ShowPopup places the popup under the button (over it when the desktop has no room below),
// slides it open and hooks the program's click watch (click_outside_watch.h) for it: the popup, a
// MessageWindow, gets kControlNotify on the first click outside the button and itself.
// The owner keeps the popup; destroying the button unhooks the watch while it still watches
// that popup.

#include "controls/buttons/overlay_button.h"

#include <QPointer>
#include <QPropertyAnimation>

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

// Shows `popup` at `placement`, unrolling it from the button's edge in `duration_ms`; the slide
// belongs to the popup and its end value is where the popup comes to rest.
QPropertyAnimation* slidePopupOpen(QWidget* popup, const PopupPlacement& placement,
                                   int duration_ms);
// Hides a shown `popup`, rolling its lower edge up in `duration_ms` first; it keeps its size for
// the next show. The roll belongs to the popup; null when it is not shown.
QPropertyAnimation* rollPopupUp(QWidget* popup, int duration_ms);

class CMenuButton : public OverlayButton
{
public:
    static constexpr int kSlideDuration_ms = 200;

    using OverlayButton::OverlayButton;
    ~CMenuButton() override;

    // Off (the start): the button looks and behaves as a plain menu button.
    void setEffect(bool on);

    // Shows `popup` (a top-level window) next to the button and watches for a click outside.
    void ShowPopup(QWidget* popup);
    // The slide of the last ShowPopup; its end value is where the popup comes to rest.
    QPropertyAnimation* popupAnimation() const { return m_slide; }

protected:
    bool veilOn() const override { return m_effect; }
    // A maximum of 0 (the start) shows no progress; otherwise (value + 1) / maximum of the width
    // is filled.
    QRect progressRect(int maximum, int value) const override;

private:
    QRect screenRect() const;

    bool m_effect = false;
    QPointer<QWidget> m_popup;
    QPointer<QPropertyAnimation> m_slide;
};
