#include "controls/lx_progress_ctrl.h"

#include "controls/control_font.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

const QColor kVeil(128, 128, 255, 100);
constexpr int kCountPixelSize = 12;

} // namespace

CLXProgressCtrl::CLXProgressCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFont(controlFont(QStringLiteral("Tahoma"), kCountPixelSize));
}

void CLXProgressCtrl::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    update();
}

void CLXProgressCtrl::setPos(int position)
{
    m_pos = position;
    update();
}

void CLXProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int span = std::abs(m_upper - m_lower);
    // The fill measures the position from 0, not from the lower bound, as the count reads.
    if (span != 0)
        painter.fillRect(0, 0, m_pos * width() / span, height(), QColor(255, 0, 0));
    painter.fillRect(rect(), kVeil);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1/%2").arg(m_pos).arg(m_upper));
}

void CLXProgressCtrl::notifyClick()
{
    postMessage(m_owner ? m_owner.data() : parent(), kControlNotify, WPARAM(m_key));
}

void CLXProgressCtrl::mousePressEvent(QMouseEvent* event)
{
    notifyClick();
    QWidget::mousePressEvent(event);
}

void CLXProgressCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    notifyClick();
    QWidget::mouseReleaseEvent(event);
}

void CLXProgressCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    notifyClick();
    QWidget::mouseDoubleClickEvent(event);
}
