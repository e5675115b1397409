#pragma once

// The festival list's controls. CCheckListCtrl is a list with a tick box on every row whose
// header shows whether every row is ticked; FestivalListView shows one festival a row (its codes as
// words and colour swatches) and edits the selected row in place: an own festival's name, day
// type, month and day, and every festival's colour. Each cell keeps its value as decimal text
// (type, day type, month, day and colour are codes), which Rows() reads back.

#include "controls/lists/checked_list.h"

#include <array>
#include <span>
#include <vector>

class CColourComboBox;
class LanguageTexts;
class QComboBox;
class QLineEdit;
struct FestivalRow;

class CCheckListCtrl : public CCheckedList
{
public:
    explicit CCheckListCtrl(QWidget* parent = nullptr);

    // The header's tick image: 2 while every row is ticked (an empty list too), else 1.
    int HeaderImage() const;

protected:
    // Brings the header in line with the rows after they were replaced as a whole.
    void RefreshHeaderImage();
};

class FestivalListView : public CCheckListCtrl
{
public:
    enum Column {
        kNumberColumn = 0, // the tick box and the number
        kTypeColumn,
        kNameColumn,
        kDayTypeColumn,
        kMonthColumn,
        kDayColumn,
        kColourColumn,
        kColumnCount
    };
    static constexpr int kRowHeight = 24;

    // The words of the codes come from `texts`; `colourType` (0 single colour, 1 red-green,
    // 2 full colour) gives the colours a row may take.
    FestivalListView(const LanguageTexts& texts, int colourType, QWidget* parent = nullptr);

    // Shows `rows`; a colour the screen cannot show becomes 0. No row is current afterwards.
    void SetRows(std::span<const FestivalRow> rows);
    // The rows as the cells hold them, with their ticks.
    std::vector<FestivalRow> Rows() const;
    // The selected rows, in list order.
    std::vector<int> SelectedRows() const;

    // As a click on `row`: it becomes the selected, current row and its editors go over it.
    void ClickRow(int row);
    int currentRow() const { return m_currentRow; }
    // Writes the name the user typed into the current row (an own festival's only).
    void CommitName();

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QComboBox* dayTypeList() const { return m_dayTypeList; }
    QComboBox* monthList() const { return m_monthList; }
    QComboBox* dayList() const { return m_dayList; }
    CColourComboBox* colourList() const { return m_colourList; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createEditors();
    void connectEditors();
    bool currentIsOwn() const;
    void writeCell(int column, int value, bool ownRowsOnly);
    void showEditors();
    // The editors only an own festival's row shows: name, day type, month and day.
    std::array<QWidget*, 4> ownRowEditors() const;
    void hideOwnRowEditors();
    void placeEditors();
    void placeOver(QWidget* editor, int column);
    void moveCurrent(int step);

    const LanguageTexts& m_texts;
    int m_colourType = 0;
    int m_currentRow = -1;
    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_dayTypeList = nullptr;
    QComboBox* m_monthList = nullptr;
    QComboBox* m_dayList = nullptr;
    CColourComboBox* m_colourList = nullptr;
};
