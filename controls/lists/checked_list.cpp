#include "controls/lists/checked_list.h"

#include "controls/counting_progress_bar.h"
#include "controls/lists/checked_list_header.h"

CCheckedList::CCheckedList(QWidget* parent)
    : QTreeWidget(parent)
    , MessageWindow(this)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    onMessage(kControlNotify, &CCheckedList::OnBarClicked);
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { OnRowChanged(item, column); });
}

bool CCheckedList::InitHeader()
{
    if (m_header)
        return true;
    m_header = new CCheckedListHeader(this);
    setHeader(m_header);
    return true;
}

int CCheckedList::appendRow(const QStringList& texts)
{
    auto* row = new QTreeWidgetItem(this, texts);
    row->setCheckState(0, Qt::Unchecked);
    return indexOfTopLevelItem(row);
}

CCountingProgressBar* CCheckedList::PlaceProgressBar(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return nullptr;
    auto* bar = new CCountingProgressBar;
    bar->setKey(row);
    bar->setColumn(kProgressColumn);
    bar->setObjectName(QString::number(kBarFirstId + row));
    bar->setOwner(this);
    setItemWidget(item, kProgressColumn, bar);
    return bar;
}

QList<CCountingProgressBar*> CCheckedList::barsOf(int key) const
{
    // Asked of the view each time: it deletes a bar with its row.
    QList<CCountingProgressBar*> bars;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        auto* bar =
            dynamic_cast<CCountingProgressBar*>(itemWidget(topLevelItem(row), kProgressColumn));
        if (bar && bar->key() == key && bar->column() == kProgressColumn)
            bars.append(bar);
    }
    return bars;
}

void CCheckedList::SetProgressRange(int key, int maximum)
{
    for (CCountingProgressBar* bar : barsOf(key))
        bar->setRange(0, maximum);
}

void CCheckedList::SetProgressPos(int key, int position)
{
    for (CCountingProgressBar* bar : barsOf(key))
        bar->setPos(position);
}

int CCheckedList::GetProgressPos(int key) const
{
    const QList<CCountingProgressBar*> bars = barsOf(key);
    return bars.isEmpty() ? -1 : bars.first()->pos();
}

LRESULT CCheckedList::OnBarClicked(WPARAM key, LPARAM)
{
    clearSelection();
    if (QTreeWidgetItem* row = topLevelItem(int(key))) {
        setCurrentItem(row);
        row->setSelected(true);
    }
    return 0;
}

void CCheckedList::OnRowChanged(QTreeWidgetItem*, int column)
{
    if (!m_header || column != 0)
        return;
    // An empty list counts as all rows checked.
    bool allOn = true;
    for (int row = 0; row < topLevelItemCount() && allOn; ++row)
        allOn = topLevelItem(row)->checkState(0) == Qt::Checked;
    m_header->SetChecked(allOn);
}
