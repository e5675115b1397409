#include "controls/nice_slider_ctrl.h"

#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QToolTip>

int sliderPositionAt(int lower, int upper, int channelStart, int channelEnd, int coordinate)
{
    if (channelEnd == channelStart)
        return lower;
    const double fraction = double(coordinate - channelStart) / (channelEnd - channelStart);
    return static_cast<int>(lower + 0.5 + fraction * (upper - lower));
}

bool CNiceSliderCtrl::moveTo(const QPoint& point)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect channel =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int position = horizontal ? sliderPositionAt(minimum(), maximum(), channel.left(),
                                                       channel.left() + channel.width(), point.x())
                                    : sliderPositionAt(minimum(), maximum(), channel.top(),
                                                       channel.top() + channel.height(), point.y());
    if (position == value())
        return false;
    setValue(position);
    return true;
}

void CNiceSliderCtrl::notify(WPARAM code)
{
    const auto position = WPARAM(value());
    const auto self = LPARAM(reinterpret_cast<std::intptr_t>(this));
    postMessage(parent(), kSliderScroll, (position << 16) | code, self);
    postMessage(parent(), kSliderChanged, position, self);
}

void CNiceSliderCtrl::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    setFocus(Qt::MouseFocusReason);
    if (moveTo(event->position().toPoint())) {
        m_changed = true;
        notify(kThumbTrack);
    }
    event->accept();
}

void CNiceSliderCtrl::mouseMoveEvent(QMouseEvent* event)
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

void CNiceSliderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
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
