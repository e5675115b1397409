#include "shell/frame/frame_status_panes.h"

#include "service/reply_texts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {

QLabel* sunkenStatusLabel(QWidget* parent, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

FrameStatusPanes::FrameStatusPanes(QStatusBar& bar)
{
    m_connection = sunkenStatusLabel(&bar, Qt::black);
    m_progress = new QProgressBar(&bar);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_operation = sunkenStatusLabel(&bar, kOperationSuccessColour);
    m_notice = sunkenStatusLabel(&bar, Qt::black);
    for (int i = 0; i < kCount; ++i) {
        QWidget* widget = pane(i);
        widget->setObjectName(QStringLiteral("statusPane%1").arg(i));
        // The last pane takes what is left of its wide share.
        if (i + 1 < kCount) {
            widget->setFixedWidth(kWidths[size_t(i)]);
            bar.addPermanentWidget(widget);
        } else {
            bar.addPermanentWidget(widget, 1);
        }
    }
}

QWidget* FrameStatusPanes::pane(int index) const
{
    QWidget* const panes[] = {m_connection, m_progress, m_operation, m_notice};
    return index >= 0 && index < kCount ? panes[index] : nullptr;
}

QString FrameStatusPanes::paneText(int index) const
{
    if (const auto* label = qobject_cast<const QLabel*>(pane(index)))
        return label->text();
    return {};
}

void FrameStatusPanes::SetConnectionText(const QString& text)
{
    const int ownWidth = kWidths[0];
    const int widest = 2 * ownWidth;
    m_connection->setText(text);
    m_connection->setToolTip(QString());
    const int wanted = m_connection->sizeHint().width();
    m_connection->setFixedWidth(std::clamp(wanted, ownWidth, widest));
    if (wanted <= widest)
        return;
    const QFontMetrics metrics = m_connection->fontMetrics();
    const int frameAndMargins = wanted - metrics.horizontalAdvance(text);
    m_connection->setText(metrics.elidedText(text, Qt::ElideMiddle, widest - frameAndMargins));
    m_connection->setToolTip(text);
}

void FrameStatusPanes::SetOperationText(const QString& text, std::optional<QColor> colour)
{
    // A transfer sets the text twice a frame; a palette set anew would restyle the pane as often.
    if (colour && m_operation->palette().color(QPalette::WindowText) != *colour) {
        QPalette palette = m_operation->palette();
        palette.setColor(QPalette::WindowText, *colour);
        m_operation->setPalette(palette);
    }
    m_operation->setText(text);
}

void FrameStatusPanes::SetNoticeText(const QString& text)
{
    m_notice->setText(text);
}
