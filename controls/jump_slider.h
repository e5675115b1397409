#pragma once

// A slider that jumps to the point clicked with the left button and reports every change while
// the mouse drags it; other buttons do nothing.
//
// Each change posts to the owner (the parent unless set otherwise) kSliderScroll with wParam =
// (position << 16) | code and then kSliderChanged with wParam = the position, both with lParam =
// the slider. The code is kThumbTrack while the mouse drags, and kThumbPosition once when a drag
// that changed the position ends.

#include "platform/threads/window_message.h"

#include <QPointer>
#include <QSlider>

constexpr MessageId kSliderScroll = 0x0114;
constexpr MessageId kSliderChanged = WM_USER + 210;

// The position under `coordinate` of a channel from `channelStart` to `channelEnd` for the
// range lower..upper: the integer part of lower + 0.5 + f x (upper - lower), f being the
// fraction of the channel before the coordinate. `lower` for a channel without length.
int sliderPositionAt(int lower, int upper, int channelStart, int channelEnd, int coordinate);

class CJumpSlider : public QSlider
{
public:
    static constexpr WPARAM kThumbPosition = 4;
    static constexpr WPARAM kThumbTrack = 5;

    using QSlider::QSlider;

    // Shows the position in a tooltip while the mouse moves over the slider; off at the start.
    void setPositionTip(bool on) { m_positionTip = on; }
    bool isDragging() const { return m_dragging; }
    void setOwner(WindowHandle owner) { m_owner = owner; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Moves to the position under `point`; true when it changed.
    bool moveTo(const QPoint& point);
    void notify(WPARAM code);

    bool m_dragging = false;
    bool m_changed = false;
    bool m_positionTip = false;
    QPointer<QObject> m_owner;
};
