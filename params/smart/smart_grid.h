#pragma once

// The owner-drawn controls of the Smart module wizard:
// - CSmartListCtrl, the tracing grid: rows are the module's LED rows, columns 1..n its LED
//   columns, column 0 the row labels. A cell's text is the point number the user gave that LED.
//   Every clicked cell is told to the parent window (kSmartCellClicked, posted), and the arrow
//   keys move the current cell by synthesising clicks, so the user can trace a run of LEDs from
//   the keyboard.
// - CSmartHeaderCtrl, the grid's column header: its columns cannot be resized.
// - CSmartHeader, the strip at the grid's left edge that shows the row labels; it stays in place
//   while the grid scrolls sideways.
// - CSmartColorComboBox, a list of colour bars (the colour channel page).
//
// Everything runs on the user-interface thread.

#include "platform/threads/window_message.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QWidget>

#include <map>

// The grid's notice to its parent: wParam = row, lParam = column of the clicked cell. The header
// sends the same number to the grid (wParam 0, lParam 0) when the grid is to repaint itself.
constexpr MessageId kSmartCellClicked = WM_USER + 100;

// Sizes of the grid, in pixels.
constexpr int kSmartRowHeight = 35;
constexpr int kSmartColumnWidth = 30;
constexpr int kSmartStripWidth = 31;

class CSmartListCtrl;

class CSmartHeaderCtrl : public QHeaderView
{
public:
    explicit CSmartHeaderCtrl(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

class CSmartHeader : public QWidget
{
public:
    explicit CSmartHeader(CSmartListCtrl* grid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBackground(QPainter& painter) const;
    void paintRowLabel(QPainter& painter, int row, const QRect& cell) const;

    CSmartListCtrl* m_grid = nullptr;
};

class CSmartListCtrl : public QTableWidget, public MessageWindow
{
public:
    explicit CSmartListCtrl(QWidget* parent = nullptr);

    // The current cell: the one clicked last, also by an arrow key; -1 for none.
    int currentCellRow() const { return m_currentRow; }
    int currentCellColumn() const { return m_currentColumn; }
    CSmartHeaderCtrl* headerCtrl() const { return m_headerCtrl; }
    CSmartHeader* rowHeaderStrip() const { return m_rowHeaderStrip; }

    // Empties the grid and gives it `rows` LED rows labelled 1..rows and `columns` LED columns
    // titled 1..columns behind the row-label column; there is no current cell afterwards.
    void Reset(int rows, int columns);
    // Shows the row-label strip; called once the grid is filled.
    void CreateRowHeaderStrip();

    // The text of a cell: the number of the point there, empty for none.
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);

    // A row of the grid counts as highlighted when it is selected.
    bool isRowHighlighted(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    LRESULT OnRepaintRequest(WPARAM, LPARAM);
    void moveByArrowKey(int key);
    void scrollSidewaysTo(int key, const QRect& cell);
    void clickCell(int row, int column);
    void placeStrip();

    int m_currentRow = -1;
    int m_currentColumn = -1;
    CSmartHeaderCtrl* m_headerCtrl = nullptr;
    CSmartHeader* m_rowHeaderStrip = nullptr;
};

class CSmartColorComboBox : public QComboBox
{
public:
    explicit CSmartColorComboBox(QWidget* parent = nullptr);

    // Appends an item (its `text` is kept as the item's text but not drawn) and registers its
    // colour; returns the item's index.
    int addColorItem(const QString& text, const QColor& colour, const QVariant& data = {});
    // Registers the colour of item `index`.
    void setItemColor(int index, const QColor& colour);
    // The colour of item `index`: black for -1 (the closed field without a selection) and for an
    // item without a colour.
    QColor itemColor(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::map<int, QColor> m_itemColors;
};
