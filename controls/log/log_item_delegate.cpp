#include "controls/log/log_item_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// Blank pixels between the gutter and the text area, and between that area's edge and the text.
constexpr int kTextMargin = 2;

} // namespace

int LogListLook::textLeft(const QFontMetrics& metrics) const
{
    const int gutter = lineNumbers ? logGutterWidth(metrics, gutterDigits) + kTextMargin : 0;
    return gutter + kTextMargin;
}

LogItemDelegate::LogItemDelegate(const LogListLook& look, QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_look(look)
{}

void LogItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const QFontMetrics& metrics = option.fontMetrics;
    const QRect row = option.rect;
    painter->save();
    painter->setFont(option.font);

    int areaLeft = row.left();
    if (m_look.lineNumbers) {
        const QRect gutter(row.left(), row.top(), logGutterWidth(metrics, m_look.gutterDigits),
                           row.height());
        painter->fillRect(gutter, m_look.gutterBack);
        painter->setPen(m_look.gutterText);
        painter->drawText(gutter.adjusted(kTextMargin, 0, -kTextMargin, 0),
                          Qt::AlignRight | Qt::AlignVCenter, QString::number(index.row() + 1));
        areaLeft = gutter.right() + 1 + kTextMargin;
    }

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor back =
        selected ? m_look.selectionBack : index.data(Qt::BackgroundRole).value<QColor>();
    const QColor text =
        selected ? m_look.selectionText : index.data(Qt::ForegroundRole).value<QColor>();
    painter->fillRect(QRect(areaLeft, row.top(), row.right() + 1 - areaLeft, row.height()), back);

    painter->setPen(text);
    const TabbedLayout layout =
        layoutTabbedText(index.data(Qt::DisplayRole).toString(), metrics, logTabStopWidth(metrics));
    const int textLeft = row.left() + m_look.textLeft(metrics);
    for (const TabbedRun& run : layout.runs)
        painter->drawText(QPoint(textLeft + run.x, row.top() + metrics.ascent()), run.text);

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = back;
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

QSize LogItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(m_look.rowWidth, option.fontMetrics.height());
}
