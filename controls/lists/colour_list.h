#pragma once

// A report list with a text and a background colour for every cell, column sorting that knows
// numbers and dates (list_sort.h), and colour combo boxes laid over the first cell of a row as
// its editors.
//
// The owner (the parent, a MessageWindow) gets, by sendMessage with zero parameters,
// kListSorted after a column click has re-sorted the rows and kListEditorPicked after an editor
// pick was handled. An editor pick takes its value from every other editor that holds it (they
// switch to their entry with item data -1 when they offer one), so one value is held by one row.
// The list owns its rows and editors; an editor goes with its row and follows it through sorts.

#include "platform/threads/window_message.h"

#include <QColor>
#include <QTreeWidget>

class CNotifyingColourCombo;

constexpr MessageId kListSorted = 18025;
constexpr MessageId kListEditorPicked = 18026;

class CColourList : public QTreeWidget, public MessageWindow
{
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kEditorFirstId = 1024;

    explicit CColourList(QWidget* parent = nullptr);
    ~CColourList() override;

    // Appends a column per "name,width;" pair (the last ';' may be left out); false, with the
    // columns before the bad pair kept, when a pair has no comma or its width is not decimal.
    bool SetHeadings(const QString& headings);
    int columnCountOfList() const { return m_columnCount; }

    // Appends a row with one text per column; returns its index.
    int InsertItem(const QStringList& texts);
    bool SetItemText(int row, int column, const QString& text);
    // The colours of one cell; false outside the list.
    bool SetCellColors(int row, int column, const QColor& text, const QColor& background);
    // Removes every row and every editor.
    void DeleteAllItems();
    void DeleteCombos();

    // A colour combo box over the first cell of `row`, owned by the list. Null for a row that
    // does not exist. Ids count up from kEditorFirstId and are never given twice: sorts move
    // editors between rows, so an id made from the row could name two editors.
    CNotifyingColourCombo* CreateCellCombo(int row);
    // The item data of the selection of the editor of the row now at `row`; -1 without one.
    int GetCellComboData(int row) const;

    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    // Sorts by `column` as a click on its header does.
    void OnColumnClick(int column);

private:
    LRESULT OnEditorPicked(WPARAM editorId, LPARAM value);
    CNotifyingColourCombo* editorOfRow(int row) const;

    int m_columnCount = 0;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    int m_nextEditorId = kEditorFirstId;
    QColor m_textColour;
    QColor m_backColour;
};
