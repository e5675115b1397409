#pragma once

// A list of coloured log lines, used by the log pane and by the controller service dialogs.
//
// Each line has a text colour and a background colour, both indices into the 16 log colours of
// log_line.h (0 black, 1 white, 10 red, ...). CR and LF in a text become blanks; tabs stop every
// eight widths of the letter c. The owner may number the lines in a gutter, switch the colours
// off, give a context menu, and name a log file that records every line added with AddLine().
// A list holds at most LogListModel::maxLineCount() lines; a full list drops its 20 oldest lines
// (all but the last when it holds fewer) to take another.

#include "controls/log/log_item_delegate.h"
#include "controls/log/log_list_model.h"

#include <QListView>

class CLogListBox : public QListView
{
public:
    explicit CLogListBox(QWidget* parent = nullptr);

    // Inserts `text` at `index` (-1 or the line count: at the end) in `textColour` on
    // `backColour`; the log file is not written. Returns the line's index, -1 when refused.
    int InsertLine(unsigned textColour, int index, const QString& text, int backColour);
    // Appends `text` black on white and records it in the log file (an empty text is listed but
    // not recorded); the new line becomes the top line and the selection is cleared. Returns the
    // line's index, -1 when refused.
    int AddLine(const QString& text);
    // Removes every line.
    void ResetContent();
    // The text of the line at `index`; empty outside the list.
    QString GetLineText(int index) const;
    int GetCount() const;
    // Scrolls the line at `index` to the top, as far as the list can scroll; an index past the
    // end scrolls to the end.
    void SetTopIndex(int index);
    // Selects the line at `index` and makes it current; -1 clears the selection.
    void SetCurSel(int index);

    // The file that records the lines added with AddLine(), as UTF-16 little-endian text with
    // the date, time and computer name in front of each line; empty (the default) for none.
    void SetLogFile(const QString& path);
    QString logFile() const { return m_logFilePath; }
    // Numbers the lines in a gutter on the left; off by default.
    void ShowLineNumbers(bool on);

    // Edit commands the owner's menu can call. Copy puts the selected lines on the clipboard
    // (see textForCopy()) and returns them; Clear is ResetContent(); Select all selects every
    // line of a list that allows more than one selected line.
    QString OnEditCopy();
    void OnEditClear();
    void OnEditSelectAll();

    LogListModel* lineModel() const { return m_model; }

protected:
    // The list has no menu of its own and shows none of its parent's.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int storeLine(int index, const LogLine& line);
    // Widens the rows when `text` is the widest line so far, so the list scrolls sideways to it.
    void noteLineWidth(const QString& text);
    void forgetLineWidths();
    void remeasureLines();

    LogListModel* m_model = nullptr;
    LogListLook m_look;
    QString m_logFilePath;
    int m_widestLine = 0;
};
