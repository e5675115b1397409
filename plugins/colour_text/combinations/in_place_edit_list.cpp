#include "plugins/colour_text/combinations/in_place_edit_list.h"

#include "plugins/colour_text/combinations/colour_text_combination_rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace colour_text {

namespace {

QPointer<CInEdit> s_edit;
QPointer<CInCombo> s_combo;

template<class Control> Control* sharedControl(QPointer<Control>& shared, QWidget* parent)
{
    if (!shared)
        shared = new Control;
    if (shared->parentWidget() != parent)
        shared->setParent(parent);
    return shared;
}

bool contains(const std::vector<int>& columns, int column)
{
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

void addOnce(std::vector<int>& columns, int column)
{
    if (!contains(columns, column))
        columns.push_back(column);
}

} // namespace

int CellScrollDelta(int cellLeft, int cellWidth, int clientWidth)
{
    const bool startsInside = cellLeft >= 0 && cellLeft < clientWidth;
    if (startsInside && cellLeft + cellWidth > clientWidth)
        return cellLeft + cellWidth - clientWidth;
    if (startsInside)
        return 0;
    return cellLeft;
}

bool MayTypeKey(const QString& allowed, int key, Qt::KeyboardModifiers modifiers,
                const QString& text)
{
    if (allowed.isEmpty() || text.isEmpty() || key == Qt::Key_Backspace)
        return true;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (control && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X))
        return true;
    return std::all_of(text.begin(), text.end(),
                       [&](QChar typed) { return allowed.contains(typed); });
}

// --- InPlaceSession ---

void InPlaceSession::Begin(QWidget* control, InPlaceEditList* list, int row, int column,
                           const QRect& cell)
{
    m_list = list;
    m_row = row;
    m_column = column;
    m_cancel = false;
    m_editing = true;
    control->setFont(list->font());
    control->setGeometry(cell);
    control->show();
    control->raise();
    control->setFocus(Qt::OtherFocusReason);
}

bool InPlaceSession::HandleEndKey(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    m_cancel = key == Qt::Key_Escape;
    event->accept();
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
    return true;
}

void InPlaceSession::End(QWidget* control, const QString& text, const QString& cancelText)
{
    if (!m_editing)
        return;
    m_editing = false;
    if (m_list)
        m_list->EndInPlaceEdit({m_list, m_row, m_column, m_cancel ? cancelText : text});
    // The window closes once the focus change that ended the edit is over, unless a new edit
    // has opened it again since.
    QMetaObject::invokeMethod(
        control,
        [this, control] {
            if (!m_editing)
                control->hide();
        },
        Qt::QueuedConnection);
}

bool InPlaceSession::EndsEdit(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason;
}

// --- CInEdit ---

void CInEdit::Begin(InPlaceEditList* list, int row, int column, const QString& allowed,
                    const QString& text, const QRect& cell)
{
    m_allowed = allowed;
    m_startText = text;
    setText(text);
    selectAll();
    m_session.Begin(this, list, row, column, cell);
}

void CInEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_session.HandleEndKey(event))
        return;
    if (!MayTypeKey(m_allowed, event->key(), event->modifiers(), event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CInEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (InPlaceSession::EndsEdit(event))
        End();
}

void CInEdit::End()
{
    m_session.End(this, text(), m_startText);
}

// --- CInCombo ---

void CInCombo::Begin(InPlaceEditList* list, int row, int column, const QStringList& items,
                     const QString& text, const QRect& cell, int droppedHeight)
{
    m_fallBackText = text;
    m_droppedHeight = droppedHeight;
    clear();
    addItems(items);
    // The dropped list shows one row less than its depth: the cell itself is the first.
    const int cellHeight = std::max(cell.height(), 1);
    setMaxVisibleItems(std::max(droppedHeight / cellHeight - 1, 1));
    setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchStartsWith));
    m_session.Begin(this, list, row, column, cell);
}

void CInCombo::hidePopup()
{
    QComboBox::hidePopup();
    // The choice of an item lands after the list has closed, so the edit ends a moment later.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_session.isEditing() && m_session.list() && hasFocus())
                m_session.list()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void CInCombo::keyPressEvent(QKeyEvent* event)
{
    if (!m_session.HandleEndKey(event))
        QComboBox::keyPressEvent(event);
}

void CInCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (InPlaceSession::EndsEdit(event))
        End();
}

void CInCombo::End()
{
    // Nothing chosen keeps the cell as it was.
    m_session.End(this, currentIndex() < 0 ? m_fallBackText : currentText(), m_fallBackText);
}

// --- InPlaceEditList ---

InPlaceEditList::InPlaceEditList(int controlId, QWidget* parent)
    : QTreeWidget(parent)
    , m_controlId(controlId)
{
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setStretchLastSection(false);
    // A column may be dragged narrower than the style's least width, down to nothing.
    header()->setMinimumSectionSize(0);
    // Scrolling ends an open in-place edit: the list takes the focus first.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this,
                [this] { setFocus(Qt::OtherFocusReason); });
}

InPlaceEditList::~InPlaceEditList()
{
    delete s_edit.data();
    delete s_combo.data();
}

void InPlaceEditList::SetComboColumn(int column)
{
    addOnce(m_comboColumns, column);
}

void InPlaceEditList::SetReadOnlyFirstColumn()
{
    addOnce(m_readOnlyColumns, 0);
}

void InPlaceEditList::SetColumnCharacters(int column, const QString& allowed)
{
    if (column >= 0 && column < kColumnSets)
        m_columnCharacters[std::size_t(column)] = allowed;
}

bool InPlaceEditList::isComboColumn(int column) const
{
    return contains(m_comboColumns, column);
}

bool InPlaceEditList::isReadOnlyColumn(int column) const
{
    return contains(m_readOnlyColumns, column);
}

QString InPlaceEditList::ItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

CInEdit* InPlaceEditList::inPlaceEdit()
{
    return s_edit;
}

CInCombo* InPlaceEditList::inPlaceCombo()
{
    return s_combo;
}

void InPlaceEditList::EndInPlaceEdit(const CellEditNotice& notice)
{
    sendMessage(parentWidget(), kCellEditedMessage, WPARAM(m_controlId),
                reinterpret_cast<LPARAM>(&notice));
}

void InPlaceEditList::FinishInPlaceEdit()
{
    if (s_edit && s_edit->isEditing() && s_edit->list() == this)
        s_edit->End();
    if (s_combo && s_combo->isEditing() && s_combo->list() == this)
        s_combo->End();
}

std::optional<InPlaceEditList::Hit> InPlaceEditList::HitTest(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !visualRect(index).contains(point))
        return std::nullopt;
    const int column = columnAt(point.x());
    if (column < 0)
        return std::nullopt;
    return Hit{index.row(), column};
}

bool InPlaceEditList::MayEditRow(int row) const
{
    return m_editLabels && row >= 0 && row < topLevelItemCount() && currentIndex().row() == row;
}

void InPlaceEditList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // A left click beside the rows is dropped: the selection stays.
    const std::optional<Hit> hit = HitTest(event->position().toPoint());
    if (!hit) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    if (MayEditRow(hit->row) && isComboColumn(hit->column))
        OpenDropDown(hit->row, hit->column);
}

void InPlaceEditList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    const std::optional<Hit> hit = HitTest(event->position().toPoint());
    if (!hit) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    // A drop-down column's cell takes only one of its items, never a typed text.
    if (MayEditRow(hit->row) && !isReadOnlyColumn(hit->column) && !isComboColumn(hit->column))
        OpenEditBox(hit->row, hit->column);
}

std::optional<QRect> InPlaceEditList::ShownCellRect(int row, int column, int minWidth)
{
    if (column < 0 || column >= columnCount() || columnWidth(column) < minWidth)
        return std::nullopt;
    const QModelIndex index = model()->index(row, column);
    // The row comes into view vertically; across, the cell's own rule below decides.
    const int across = horizontalScrollBar()->value();
    scrollTo(index, QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(across);
    const int dx =
        CellScrollDelta(columnViewportPosition(column), columnWidth(column), viewport()->width());
    if (dx != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    QRect cell = visualRect(index);
    cell.setLeft(columnViewportPosition(column));
    cell.setWidth(columnWidth(column));
    cell.setRight(std::min(cell.right(), viewport()->width() - 2));
    return cell;
}

void InPlaceEditList::OpenDropDown(int row, int column)
{
    QStringList items;
    sendMessage(parentWidget(), kCellItemsMessage, WPARAM(column),
                reinterpret_cast<LPARAM>(&items));
    const std::optional<QRect> cell = ShownCellRect(row, column, kMinDropDownWidth);
    if (!cell)
        return;
    const int depth = DropDownDepth(cell->height(), int(items.size()));
    sharedControl(s_combo, viewport())
        ->Begin(this, row, column, items, ItemText(row, column), *cell, depth);
}

void InPlaceEditList::OpenEditBox(int row, int column)
{
    const std::optional<QRect> cell = ShownCellRect(row, column, 0);
    if (!cell)
        return;
    const QString allowed =
        column < kColumnSets ? m_columnCharacters[std::size_t(column)] : QString();
    sharedControl(s_edit, viewport())
        ->Begin(this, row, column, allowed, ItemText(row, column), *cell);
}

} // namespace colour_text
