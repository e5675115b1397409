#include "shell/frame/controller_traffic/transfer_progress.h"

#include "model/settings/language_table.h"
#include "service/reply_texts.h"

#include <QProgressBar>

#include <algorithm>

namespace {

const QColor kTransferBarColour(128, 128, 255);
const QString kPercentage = QStringLiteral("%p%");

} // namespace

TransferProgress::TransferProgress(std::function<QProgressBar*()> bar)
    : m_bar(std::move(bar))
{}

void TransferProgress::Begin(int steps, bool showPercentage, const QString& label)
{
    m_steps = 0;
    m_total = std::max(steps, 1);
    m_label = label;
    show(State::Running, labelled(kPercentage), showPercentage);
}

void TransferProgress::Clear()
{
    m_steps = 0;
    m_total = 1;
    m_label.clear();
    show(State::Idle, kPercentage, false);
}

bool TransferProgress::Advance()
{
    if (m_state != State::Running || m_steps >= m_total)
        return false;
    ++m_steps;
    if (m_steps % std::max(m_total / kDrawnSteps, 1) != 0 && m_steps != m_total)
        return false;
    if (QProgressBar* bar = m_bar())
        bar->setValue(m_steps);
    return true;
}

void TransferProgress::Succeed()
{
    if (m_state != State::Running)
        return;
    m_steps = m_total;
    QProgressBar* bar = m_bar();
    show(State::Succeeded, labelled(kPercentage), bar && bar->isTextVisible());
}

void TransferProgress::Fail()
{
    if (m_state != State::Running)
        return;
    // The bar shows every step reached, also those it was not redrawn for.
    show(State::Failed, labelled(languageText(u"ProgressFailed")), true);
}

QString TransferProgress::labelled(const QString& format) const
{
    return m_label.isEmpty() ? format : m_label + u' ' + format;
}

void TransferProgress::show(State state, const QString& format, bool textVisible)
{
    m_state = state;
    QProgressBar* bar = m_bar();
    if (!bar)
        return;
    // A range of 0..0 would turn the bar into a busy indicator.
    bar->setRange(0, m_total);
    bar->setValue(m_steps);
    bar->setFormat(format);
    bar->setTextVisible(textVisible);
    QPalette palette = bar->parentWidget() ? bar->parentWidget()->palette() : bar->palette();
    if (state == State::Running)
        palette.setColor(QPalette::Highlight, kTransferBarColour);
    else if (state == State::Succeeded)
        palette.setColor(QPalette::Highlight, kOperationSuccessColour);
    else if (state == State::Failed)
        palette.setColor(QPalette::Highlight, kOperationFailureColour);
    bar->setPalette(palette);
}
