#include "controls/lists/colour_list.h"

#include "controls/lists/list_sort.h"
#include "controls/lists/notifying_colour_combo.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace {

constexpr int kEditorItemHeight = 15;

// A row that sorts by the texts of the sorted column in the list's order.
class ColorListRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget()->sortColumn();
        return compareListTexts(text(column), other.text(column)) < 0;
    }
};

} // namespace

CColourList::CColourList(QWidget* parent)
    : QTreeWidget(parent)
    , MessageWindow(this)
    , m_textColour(palette().color(QPalette::WindowText))
    , m_backColour(palette().color(QPalette::Base))
{
    setRootIsDecorated(false);
    setColumnCount(0);
    setUniformRowHeights(true);
    setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(kRowHeight));
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column); });
    onMessage(kControlNotify, &CColourList::OnEditorPicked);
}

CColourList::~CColourList() = default;

bool CColourList::SetHeadings(const QString& headings)
{
    const QStringList pairs = headings.split(u';', Qt::SkipEmptyParts);
    static const QRegularExpression decimal(QStringLiteral("^\\d+$"));
    for (const QString& pair : pairs) {
        const qsizetype comma = pair.indexOf(u',');
        if (comma < 0 || !decimal.match(pair.mid(comma + 1)).hasMatch())
            return false;
        setColumnCount(m_columnCount + 1);
        headerItem()->setText(m_columnCount, pair.left(comma));
        setColumnWidth(m_columnCount, pair.mid(comma + 1).toInt());
        ++m_columnCount;
    }
    return true;
}

int CColourList::InsertItem(const QStringList& texts)
{
    auto* row = new ColorListRow(this);
    for (int column = 0; column < m_columnCount; ++column) {
        row->setText(column, texts.value(column));
        row->setForeground(column, m_textColour);
        row->setBackground(column, m_backColour);
    }
    return indexOfTopLevelItem(row);
}

bool CColourList::SetItemText(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= m_columnCount)
        return false;
    item->setText(column, text);
    return true;
}

bool CColourList::SetCellColors(int row, int column, const QColor& text, const QColor& background)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= m_columnCount)
        return false;
    item->setForeground(column, text);
    item->setBackground(column, background);
    return true;
}

void CColourList::DeleteAllItems()
{
    DeleteCombos();
    clear();
}

void CColourList::DeleteCombos()
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        delete editorOfRow(row);
}

CNotifyingColourCombo* CColourList::CreateCellCombo(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return nullptr;
    auto* editor = new CNotifyingColourCombo;
    editor->setId(m_nextEditorId++);
    editor->setOwner(this);
    editor->setFont(font());
    editor->setIconSize(QSize(kEditorItemHeight, kEditorItemHeight));
    setItemWidget(item, 0, editor);
    return editor;
}

CNotifyingColourCombo* CColourList::editorOfRow(int row) const
{
    // Asked of the view each time: it deletes the editor with its row and moves it with a sort.
    QTreeWidgetItem* item = topLevelItem(row);
    return item ? dynamic_cast<CNotifyingColourCombo*>(itemWidget(item, 0)) : nullptr;
}

int CColourList::GetCellComboData(int row) const
{
    const CNotifyingColourCombo* editor = editorOfRow(row);
    return editor ? editor->selectedData() : -1;
}

void CColourList::OnColumnClick(int column)
{
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    sendMessage(parent(), kListSorted);
}

LRESULT CColourList::OnEditorPicked(WPARAM editorId, LPARAM value)
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        CNotifyingColourCombo* editor = editorOfRow(row);
        if (editor && WPARAM(editor->id()) != editorId && editor->selectedData() == int(value))
            editor->SelectByItemData(-1);
    }
    sendMessage(parent(), kListEditorPicked);
    return 0;
}
