#pragma once

// A report list with a check box on every row, a check box in the header of the first column
// that mirrors them (checked_list_header.h), and a counting progress bar (counting_progress_bar.h)
// over the third column of the rows that ask for one: the multi-screen send shows one row per
// screen and its transfer in it. A click on a bar selects its row. The list owns its bars; a bar
// goes with its row.

#include "platform/threads/window_message.h"

#include <QList>
#include <QTreeWidget>

class CCheckedListHeader;
class CCountingProgressBar;

class CCheckedList : public QTreeWidget, public MessageWindow
{
public:
    static constexpr int kProgressColumn = 2;
    static constexpr int kBarFirstId = 1024;

    explicit CCheckedList(QWidget* parent = nullptr);

    // Puts the check header in place; true. Later calls change nothing.
    bool InitHeader();
    CCheckedListHeader* checkHeader() const { return m_header; }

    // Appends a row with one text per column and its check box off; returns its index.
    int appendRow(const QStringList& texts);

    // A bar with key `row` over the progress column of `row`; null for a row that does not exist.
    CCountingProgressBar* PlaceProgressBar(int row);
    // Range 0..maximum, and the position, of every bar with that key.
    void SetProgressRange(int key, int maximum);
    void SetProgressPos(int key, int position);
    // The position of the first bar with that key; -1 without one.
    int GetProgressPos(int key) const;

private:
    LRESULT OnBarClicked(WPARAM key, LPARAM);
    void OnRowChanged(QTreeWidgetItem* item, int column);
    QList<CCountingProgressBar*> barsOf(int key) const;

    CCheckedListHeader* m_header = nullptr;
};
