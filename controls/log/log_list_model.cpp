#include "controls/log/log_list_model.h"

LogListModel::LogListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

int LogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const LogLine& line = m_lines[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return line.text;
    case Qt::ForegroundRole:
        return logColour(line.textColour);
    case Qt::BackgroundRole:
        return logColour(line.backColour);
    default:
        return {};
    }
}

int LogListModel::insertLine(int row, const LogLine& line)
{
    const int count = rowCount();
    if (row == -1)
        row = count;
    if (row < 0 || row > count)
        return -1;
    if (count >= m_maxLineCount) {
        const int dropped = linesToDropWhenFull(count);
        if (dropped < 0)
            return -1;
        removeOldestLines(dropped);
        row = qMax(0, row - dropped);
    }
    beginInsertRows(QModelIndex(), row, row);
    m_lines.insert(row, line);
    endInsertRows();
    return row;
}

LogLine LogListModel::line(int row) const
{
    return row >= 0 && row < m_lines.size() ? m_lines[row] : LogLine{};
}

void LogListModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

void LogListModel::setMaxLineCount(int count)
{
    // A full list keeps at least its newest line, so it must hold two to take another.
    m_maxLineCount = qMax(2, count);
}

void LogListModel::removeOldestLines(int count)
{
    if (count <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, count - 1);
    m_lines.remove(0, count);
    endRemoveRows();
}
