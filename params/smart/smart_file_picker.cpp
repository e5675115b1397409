#include "params/smart/smart_file_picker.h"

#include "controls/buttons/click_outside_watch.h"
#include "controls/buttons/menu_button.h"
#include "controls/control_message.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int itemData(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

} // namespace

CSmartFilePicker::CSmartFilePicker(QWidget* owner)
    : QWidget(owner, Qt::Popup)
    , MessageWindow(this)
    , m_tree(new QTreeWidget(this))
    , m_owner(owner)
{
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    hide();
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnChosen(); });
    onMessage(kControlNotify, [this](const WindowMessage&) -> LRESULT {
        if (!m_rollUp)
            m_rollUp = rollPopupUp(this, kRollUp_ms);
        return 0;
    });
}

QTreeWidgetItem* CSmartFilePicker::AddItem(QTreeWidgetItem* parent, const QString& text, int data)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, data);
    return item;
}

void CSmartFilePicker::DeleteAllItems()
{
    m_tree->clear();
}

void CSmartFilePicker::DeleteItemByData(int data)
{
    for (int top = 0; top < m_tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* group = m_tree->topLevelItem(top);
        for (int child = 0; child < group->childCount(); ++child) {
            if (itemData(group->child(child)) == data) {
                delete group->takeChild(child);
                return;
            }
        }
    }
}

void CSmartFilePicker::SelectItemByData(int data)
{
    for (int top = 0; top < m_tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* group = m_tree->topLevelItem(top);
        if (itemData(group) == data) {
            m_tree->setCurrentItem(group);
            return;
        }
        for (int child = 0; child < group->childCount(); ++child) {
            if (itemData(group->child(child)) == data) {
                m_tree->setCurrentItem(group->child(child));
                return;
            }
        }
    }
}

void CSmartFilePicker::OnChosen()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    CClickOutsideWatch& hook = globalMouseHook();
    if (hook.target() == this)
        hook.RemoveMouseHook();
    hide();
    if (m_owner)
        sendMessage(m_owner.data(), kFpgaFileChosen, WPARAM(itemData(selected.first())), 0);
}
