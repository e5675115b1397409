#include "controls/jump_slider.h"

#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>
#include <utility>

int sliderPositionAt(int lower, int upper, int channelStart, int channelEnd, int coordinate)
{
    if (channelEnd == channelStart)
        return lower;
    const double fraction = double(coordinate - channelStart) / (channelEnd - channelStart);
    return static_cast<int>(lower + 0.5 + fraction * (upper - lower));
}

bool CJumpSlider::moveTo(const QPoint& point)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect channel =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    int start = horizontal ? channel.left() : channel.top();
    int end = start + (horizontal ? channel.width() : channel.height());
    // The minimum sits at the bottom of a vertical slider and at the right of a right-to-left
    // one, as the style draws them: the channel is then measured from its other end.
    if (option.upsideDown)
        std::swap(start, end);
    const int position = std::clamp(
        sliderPositionAt(minimum(), maximum(), start, end, horizontal ? point.x() : point.y()),
        minimum(), maximum());
    if (position == value())
        return false;
    setValue(position);
    return true;
}

void CJumpSlider::notify(WPARAM code)
{
    const auto position = WPARAM(value());
    const auto self = LPARAM(reinterpret_cast<std::intptr_t>(this));
    WindowHandle owner = m_owner ? m_owner.data() : parent();
    postMessage(owner, kSliderScroll, (position << 16) | code, self);
    postMessage(owner, kSliderChanged, position, self);
}

void CJumpSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_dragging = true;
    setFocus(Qt::MouseFocusReason);
    if (moveTo(event->position().toPoint())) {
        m_changed = true;
        notify(kThumbTrack);
    }
    event->accept();
}

void CJumpSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_positionTip)
        QToolTip::showText(event->globalPosition().toPoint(), QString::number(value()), this);
    if (!m_dragging) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    if (moveTo(event->position().toPoint())) {
        m_changed = true;
        notify(kThumbTrack);
    }
}

void CJumpSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    if (moveTo(event->position().toPoint())) {
        m_changed = true;
        notify(kThumbTrack);
    }
    if (m_changed) {
        notify(kThumbPosition);
        m_changed = false;
    }
}
