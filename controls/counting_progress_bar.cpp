#include "controls/counting_progress_bar.h"

#include "controls/control_font.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

const QColor kVeil(128, 128, 255, 100);
const QColor kRunningFill(255, 0, 0);
const QColor kSucceededFill(0, 170, 0);
const QColor kFailedColour(200, 0, 0);
constexpr int kCountPixelSize = 12;

// The width of the fill in a bar `width` pixels wide. The fill measures the position from 0, not
// from the lower bound, as the count reads; a position outside the range counts as its nearer
// bound, and the fill never leaves the bar.
int fillWidth(int lower, int upper, int position, int width)
{
    const qint64 span = std::abs(qint64(upper) - lower);
    if (span == 0 || width <= 0)
        return 0;
    const qint64 shown =
        std::clamp<qint64>(position, std::min(lower, upper), std::max(lower, upper));
    return int(std::clamp<qint64>(shown * width / span, 0, width));
}

} // namespace

CCountingProgressBar::CCountingProgressBar(QWidget* parent)
    : QWidget(parent)
{
    setFont(controlFont(QStringLiteral("Tahoma"), kCountPixelSize));
}

void CCountingProgressBar::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_pos = std::clamp(m_pos, std::min(lower, upper), std::max(lower, upper));
    update();
}

void CCountingProgressBar::setPos(int position)
{
    m_pos = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    update();
}

void CCountingProgressBar::setOutcome(Outcome outcome)
{
    m_outcome = outcome;
    update();
}

void CCountingProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int filled = fillWidth(m_lower, m_upper, m_pos, width());
    const bool succeeded = m_outcome == Outcome::Succeeded;
    painter.fillRect(0, 0, filled, height(), succeeded ? kSucceededFill : kRunningFill);
    // The part the work never reached is crossed out.
    if (m_outcome == Outcome::Failed)
        painter.fillRect(filled, 0, width() - filled, height(),
                         QBrush(kFailedColour, Qt::BDiagPattern));
    painter.fillRect(rect(), kVeil);
    painter.setPen(m_outcome == Outcome::Failed ? kFailedColour : QColor(Qt::black));
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1/%2").arg(m_pos).arg(m_upper));
}

void CCountingProgressBar::notifyClick(const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        postMessage(m_owner ? m_owner.data() : parent(), kControlNotify, WPARAM(m_key));
}

void CCountingProgressBar::mousePressEvent(QMouseEvent* event)
{
    notifyClick(event);
    QWidget::mousePressEvent(event);
}

void CCountingProgressBar::mouseReleaseEvent(QMouseEvent* event)
{
    notifyClick(event);
    QWidget::mouseReleaseEvent(event);
}

void CCountingProgressBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    notifyClick(event);
    QWidget::mouseDoubleClickEvent(event);
}
