#pragma once

// Draws the lines of a log list: each in its own colours, its tabs on fixed stops, an optional
// line number in a gutter on the left.

#include "controls/log/log_line.h"

#include <QAbstractItemDelegate>
#include <QColor>

class QFontMetrics;

// How a log list draws its lines; the list owns it and the delegate reads it.
struct LogListLook
{
    bool lineNumbers = false;
    int gutterDigits = kLogGutterDigits;
    QColor gutterBack = QColor(245, 245, 245);
    QColor gutterText = QColor(80, 80, 80);
    QColor selectionBack;
    QColor selectionText;
    int rowWidth = 0; // the width of every row: the widest line so far and a margin

    // Where the text of a line starts, in pixels from the row's left edge.
    int textLeft(const QFontMetrics& metrics) const;
};

class LogItemDelegate : public QAbstractItemDelegate
{
public:
    LogItemDelegate(const LogListLook& look, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const LogListLook& m_look;
};
