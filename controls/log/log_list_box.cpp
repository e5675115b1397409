#include "controls/log/log_list_box.h"

#include "controls/log/log_file.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QSysInfo>

#include <algorithm>

CLogListBox::CLogListBox(QWidget* parent)
    : QListView(parent)
    , m_model(new LogListModel(this))
{
    m_look.selectionBack = palette().color(QPalette::Highlight);
    m_look.selectionText = palette().color(QPalette::HighlightedText);
    setModel(m_model);
    setItemDelegate(new LogItemDelegate(m_look, this));
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
}

int CLogListBox::InsertLine(unsigned textColour, int index, const QString& text, int backColour)
{
    return storeLine(index, makeLogLine(textColour, text, backColour, true));
}

int CLogListBox::AddLine(const QString& text)
{
    const QString flat = flattenLogText(text);
    if (!flat.isEmpty() && !m_logFilePath.isEmpty())
        appendToLogFile(m_logFilePath, formatLogFileLine(QDateTime::currentDateTime(),
                                                         QSysInfo::machineHostName(), flat));
    const int row = storeLine(-1, LogLine{flat, kLogBlack, kLogWhite});
    if (row >= 0) {
        SetTopIndex(row);
        SetCurSel(-1);
    }
    return row;
}

void CLogListBox::ResetContent()
{
    m_model->clear();
    forgetLineWidths();
}

QString CLogListBox::GetLineText(int index) const
{
    return m_model->line(index).text;
}

int CLogListBox::GetCount() const
{
    return m_model->rowCount();
}

void CLogListBox::SetTopIndex(int index)
{
    const int count = GetCount();
    if (count > 0)
        scrollTo(m_model->index(std::clamp(index, 0, count - 1), 0), PositionAtTop);
}

void CLogListBox::SetCurSel(int index)
{
    const QModelIndex line = m_model->index(index, 0);
    if (!line.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
}

void CLogListBox::SetLogFile(const QString& path)
{
    m_logFilePath = path;
}

void CLogListBox::ShowLineNumbers(bool on)
{
    if (m_look.lineNumbers == on)
        return;
    m_look.lineNumbers = on;
    // The text moves right by the gutter.
    remeasureLines();
    viewport()->update();
}

QString CLogListBox::OnEditCopy()
{
    QModelIndexList selected = selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end());
    QStringList lines;
    for (const QModelIndex& index : selected)
        lines.append(m_model->line(index.row()).text);
    const QString text = textForCopy(lines);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    return text;
}

void CLogListBox::OnEditClear()
{
    ResetContent();
}

void CLogListBox::OnEditSelectAll()
{
    selectAll();
}

void CLogListBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void CLogListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        OnEditCopy();
        return;
    }
    QListView::keyPressEvent(event);
}

void CLogListBox::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        remeasureLines();
}

void CLogListBox::paintEvent(QPaintEvent* event)
{
    if (m_look.lineNumbers) {
        // The gutter runs down the whole list, below the last line too.
        QPainter painter(viewport());
        painter.fillRect(QRect(0, 0, logGutterWidth(QFontMetrics(font()), m_look.gutterDigits),
                               viewport()->height()),
                         m_look.gutterBack);
    }
    QListView::paintEvent(event);
}

int CLogListBox::storeLine(int index, const LogLine& line)
{
    const int row = m_model->insertLine(index, line);
    if (row >= 0)
        noteLineWidth(line.text);
    return row;
}

void CLogListBox::noteLineWidth(const QString& text)
{
    const QFontMetrics metrics(font());
    const int width = m_look.textLeft(metrics) +
                      layoutTabbedText(text, metrics, logTabStopWidth(metrics)).width +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (width <= m_widestLine)
        return;
    m_widestLine = width;
    m_look.rowWidth = width + width / 32;
    scheduleDelayedItemsLayout();
}

void CLogListBox::forgetLineWidths()
{
    m_widestLine = 0;
    m_look.rowWidth = 0;
    scheduleDelayedItemsLayout();
}

void CLogListBox::remeasureLines()
{
    forgetLineWidths();
    for (int row = 0; row < m_model->rowCount(); ++row)
        noteLineWidth(m_model->line(row).text);
}
