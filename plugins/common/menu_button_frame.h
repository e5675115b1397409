#pragma once

// The item editors' flat menu button: the program's menu button (lx_menu_button.h) that, while
// the mouse is over it, lays a translucent fill of the palette's highlight colour with a
// one-pixel outline over itself. An owner can make it inert: then it never highlights and never
// drops its menu, but a click on it still reaches the owner through clicked().
//
// PlacePopup drops any popup window of an owner's under a button, or above it when the screen's
// usable area has no room below, and slides it open.

#include "controls/buttons/menu_button.h"

class MenuButtonFrame : public CMenuButton
{
public:
    // The hover fill's alpha (ARGB 0x28RRGGBB over the highlight colour).
    static constexpr int kHoverAlpha = 0x28;

    explicit MenuButtonFrame(QWidget* parent = nullptr);
    MenuButtonFrame(const QString& text, QWidget* parent = nullptr);

    // Interactive at creation.
    void setInteractive(bool interactive);
    bool isInteractive() const { return m_interactive; }
    bool isHovered() const { return m_hover; }

    // Places `popup` (a top-level window) under `button`, or with its bottom at the button's top
    // when the screen's usable area ends too soon below, at the button's left edge (kept on the
    // screen as placePopup keeps it), shows it and slides it open in kSlideDuration_ms. Returns the
    // slide (owned by the popup); its end value is where the popup comes to rest.
    static QPropertyAnimation* PlacePopup(QWidget* popup, QWidget* button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_hover = false;
    bool m_interactive = true;
    // An inert button's press inside it, waiting for its release.
    bool m_inertPress = false;
};
