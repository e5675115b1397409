#pragma once

// The lines of a log list and the rule by which a full list makes room.

#include "controls/log/log_line.h"

#include <QAbstractListModel>

class LogListModel : public QAbstractListModel
{
public:
    // The most lines a log list holds before it drops its oldest ones.
    static constexpr int kDefaultMaxLineCount = 32767;

    explicit LogListModel(QObject* parent = nullptr);

    // Qt::DisplayRole gives the text, Qt::ForegroundRole and Qt::BackgroundRole its colours.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Puts `line` at `row`; -1 or the line count appends it. A full list first drops its oldest
    // lines (linesToDropWhenFull), and `row` moves up with the lines that stay. Returns the row
    // of the new line, or -1 when `row` lies outside the list or a full list cannot make room.
    int insertLine(int row, const LogLine& line);
    // The line at `row`; an empty line for a row outside the list.
    LogLine line(int row) const;
    void clear();

    int maxLineCount() const { return m_maxLineCount; }
    // At least 2.
    void setMaxLineCount(int count);

private:
    void removeOldestLines(int count);

    QList<LogLine> m_lines;
    int m_maxLineCount = kDefaultMaxLineCount;
};
