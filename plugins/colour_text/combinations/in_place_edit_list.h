#pragma once

// A report list whose cells the user edits in place: a double-click on a cell of the focused row
// opens an edit box over it, a click on a cell of a drop-down column opens a drop-down list over
// it (such a cell never gets an edit box), and the result goes to the owner (the list's parent
// window) as kCellEditedMessage. The owner gives the items of a drop-down column when it opens
// (kCellItemsMessage). Columns can be read-only, and each column can limit the characters typed
// into its edit box.
//
// One edit box (CInEdit) and one drop-down (CInCombo) serve every list of the process: they are
// made on first use, moved over the cell of each edit, hidden when it ends, and deleted when a
// list goes. User-interface thread only.

#include "platform/threads/window_message.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <array>
#include <optional>
#include <vector>

namespace colour_text {

constexpr MessageId kAppMessageBase = 0x8000;
// A drop-down cell is about to open: wParam the column, lParam a QStringList* (empty) that the
// owner fills with the items.
constexpr MessageId kCellItemsMessage = kAppMessageBase + 1020;
// An in-place edit has ended: wParam the list's control id, lParam a const CellEditNotice*.
constexpr MessageId kCellEditedMessage = kAppMessageBase + 1022;

// What an in-place edit ended with: the edited cell and the text it reports (the starting text
// when the user cancelled).
struct CellEditNotice
{
    QObject* list = nullptr;
    int row = -1;
    int column = -1;
    QString text;
};

// Horizontal scroll that brings a cell into view: `cellLeft` is where the cell starts in the
// client area, `clientWidth` that area's width. A cell that starts inside but reaches past the
// right edge scrolls just enough; one wholly inside does not scroll; any other scrolls to its
// left edge.
int CellScrollDelta(int cellLeft, int cellWidth, int clientWidth);

// Whether a key typed into an edit box limited to `allowed` (empty: anything) gets through.
// Backspace, Ctrl+C, Ctrl+V and Ctrl+X always do; keys that type nothing are not limited.
bool MayTypeKey(const QString& allowed, int key, Qt::KeyboardModifiers modifiers,
                const QString& text);

class InPlaceEditList;

// What an in-place control knows of the edit it serves: the cell, whether the user cancelled,
// and whether the edit is still open.
class InPlaceSession
{
public:
    // Opens an edit of the cell and puts `control` over `cell`, focused.
    void Begin(QWidget* control, InPlaceEditList* list, int row, int column, const QRect& cell);
    // Enter and Escape (which cancels) end the edit by giving the focus back to the list, before
    // the dialog can take them for its buttons. True when the key was one of them.
    bool HandleEndKey(QKeyEvent* event);
    // Closes the edit and reports `text`, or `cancelText` when cancelled, to the list; then
    // `control` closes. Nothing when no edit is open.
    void End(QWidget* control, const QString& text, const QString& cancelText);
    // Focus loss ends the edit, except to the control's own popup.
    static bool EndsEdit(const QFocusEvent* event);

    bool isEditing() const { return m_editing; }
    InPlaceEditList* list() const { return m_list; }

private:
    QPointer<InPlaceEditList> m_list;
    int m_row = -1;
    int m_column = -1;
    bool m_cancel = false;
    bool m_editing = false;
};

// The in-place edit box.
class CInEdit : public QLineEdit
{
public:
    // Puts the box over `cell` of `list`, showing `text` all selected, and takes the focus.
    void Begin(InPlaceEditList* list, int row, int column, const QString& allowed,
               const QString& text, const QRect& cell);
    bool isEditing() const { return m_session.isEditing(); }
    InPlaceEditList* list() const { return m_session.list(); }
    // Reports the edit to the list and closes the box; focus loss calls it.
    void End();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    InPlaceSession m_session;
    QString m_allowed;
    QString m_startText;
};

// The in-place drop-down list.
class CInCombo : public QComboBox
{
public:
    // Puts the drop-down over `cell` of `list` with `items`, chooses the first item that begins
    // with `text` (none for an empty text) and takes the focus. `droppedHeight` is how deep the
    // list drops, the cell included.
    void Begin(InPlaceEditList* list, int row, int column, const QStringList& items,
               const QString& text, const QRect& cell, int droppedHeight);
    bool isEditing() const { return m_session.isEditing(); }
    InPlaceEditList* list() const { return m_session.list(); }
    int droppedHeight() const { return m_droppedHeight; }
    // Reports the choice to the list and closes the drop-down; focus loss calls it.
    void End();

    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    InPlaceSession m_session;
    int m_droppedHeight = 0;
    QString m_fallBackText;
};

class InPlaceEditList : public QTreeWidget
{
public:
    static constexpr int kColumnSets = 100;
    // A drop-down does not open over a column narrower than this.
    static constexpr int kMinDropDownWidth = 10;

    // `controlId` tells the owner which list an edit came from.
    explicit InPlaceEditList(int controlId, QWidget* parent = nullptr);
    ~InPlaceEditList() override;

    int controlId() const { return m_controlId; }

    void SetComboColumn(int column);
    void SetReadOnlyFirstColumn();
    // Only these characters may be typed into the column's edit box; empty: any.
    void SetColumnCharacters(int column, const QString& allowed);
    // In-place editing happens only while this is on.
    void SetEditLabels(bool on) { m_editLabels = on; }
    bool editLabels() const { return m_editLabels; }

    bool isComboColumn(int column) const;
    bool isReadOnlyColumn(int column) const;

    // The text of a cell; empty outside the list.
    QString ItemText(int row, int column) const;

    // The shared in-place controls, null until first used.
    static CInEdit* inPlaceEdit();
    static CInCombo* inPlaceCombo();

    // Called by the in-place controls when an edit ends: tells the owner.
    void EndInPlaceEdit(const CellEditNotice& notice);
    // Ends an edit still open over this list, as if it had lost the focus.
    void FinishInPlaceEdit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Hit
    {
        int row = -1;
        int column = -1;
    };

    std::optional<Hit> HitTest(const QPoint& point) const;
    bool MayEditRow(int row) const;
    // The cell's rectangle in the viewport once scrolled into view; nothing for a column that
    // is missing or narrower than `minWidth`.
    std::optional<QRect> ShownCellRect(int row, int column, int minWidth);
    void OpenDropDown(int row, int column);
    void OpenEditBox(int row, int column);

    int m_controlId = 0;
    bool m_editLabels = true;
    std::vector<int> m_comboColumns;
    std::vector<int> m_readOnlyColumns;
    std::array<QString, kColumnSets> m_columnCharacters;
};

} // namespace colour_text
