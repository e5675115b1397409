#include "params/scan_mode/scan_mode_picker.h"

#include "controls/buttons/click_outside_watch.h"
#include "controls/buttons/menu_button.h"
#include "controls/control_message.h"
#include "model/settings/language_table.h"
#include "platform/crt_text.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

struct ScanGroupNumbers
{
    const char16_t* title; // null for the group titled by the language key "static"
    std::initializer_list<int> scanModes;
};

// The scan ratios and the modes each collects; a mode in no group (61) is never offered.
const ScanGroupNumbers kScanGroups[] = {
    {u"1/16", {0, 16, 32}},
    {u"1/8", {1, 2, 3, 49, 58}},
    {u"1/4",
     {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 19, 20, 23, 24, 26, 29, 53, 55, 60, 65}},
    {nullptr, {18, 21, 22, 25, 27, 28, 30, 31, 33, 34, 35, 36, 37,
               38, 39, 40, 41, 44, 45, 46, 47, 50, 57, 62, 64, 100}},
    {u"1/2", {42, 43}},
    {u"1/3", {48, 56}},
    {u"1/5", {51, 59}},
    {u"1/6", {52, 54}},
};

constexpr QSize kPickerSize(240, 280);

bool collects(const ScanGroupNumbers& group, QStringView id)
{
    for (int scanMode : group.scanModes) {
        // The exact text: "16" is mode 16, "016" is no mode.
        if (id == QString::number(scanMode))
            return true;
    }
    return false;
}

int itemScanMode(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

} // namespace

QList<ScanTreeGroup> BuildScanTree(const QList<LanguageTextEntry>& scanModes,
                                   const QString& staticTitle)
{
    QList<ScanTreeGroup> tree;
    for (const ScanGroupNumbers& numbers : kScanGroups) {
        ScanTreeGroup group;
        group.title = numbers.title ? QString::fromUtf16(numbers.title) : staticTitle;
        for (const LanguageTextEntry& entry : scanModes) {
            if (collects(numbers, entry.id))
                group.modes.append({entry.text, wtoi(entry.id)});
        }
        tree.append(group);
    }
    return tree;
}

CScanModePicker::CScanModePicker(QWidget* page, UserPrompts& prompts)
    : QWidget(page, Qt::Popup)
    , MessageWindow(this)
    , m_tree(new QTreeWidget(this))
    , m_prompts(prompts)
{
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    resize(kPickerSize);
    hide();

    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* group) { onGroupExpanded(group); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { Pick(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { FillTree(); });
    // The click watch of the scan-mode button reports a click outside the picker.
    onMessage(kControlNotify, [this](const WindowMessage&) -> LRESULT {
        rollUp();
        return 0;
    });
    FillTree();
}

void CScanModePicker::FillTree()
{
    m_quiet = true;
    m_tree->clear();
    for (const ScanTreeGroup& group :
         BuildScanTree(languageTextList(u"ScanMode"), languageText(u"static"))) {
        auto* heading = new QTreeWidgetItem(m_tree, {group.title});
        // A heading only groups its modes: selecting it must not pass for mode 0.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setData(0, Qt::UserRole, 0);
        for (const ScanTreeMode& mode : group.modes) {
            auto* item = new QTreeWidgetItem(heading, {mode.label});
            item->setData(0, Qt::UserRole, mode.scanMode);
        }
    }
    m_quiet = false;
}

void CScanModePicker::SelectScanType(int scanMode)
{
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem* item = group->child(c);
            if (itemScanMode(item) != scanMode)
                continue;
            m_quiet = true;
            collapseGroupsBut(group);
            group->setExpanded(true);
            m_tree->setCurrentItem(item);
            m_tree->scrollToItem(item);
            m_quiet = false;
            return;
        }
    }
}

int CScanModePicker::selectedScanType() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? -1 : itemScanMode(selected.first());
}

void CScanModePicker::Pick()
{
    const int scanMode = selectedScanType();
    if (scanMode < 0) {
        m_prompts.Tell(this, languageKey(u"SelectScan"));
        return;
    }
    CClickOutsideWatch& hook = globalMouseHook();
    if (hook.target() == this)
        hook.RemoveMouseHook();
    notifyOwner(scanMode);
    hide();
}

void CScanModePicker::collapseGroupsBut(const QTreeWidgetItem* group)
{
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* other = m_tree->topLevelItem(g);
        if (other != group)
            other->setExpanded(false);
    }
}

void CScanModePicker::onGroupExpanded(QTreeWidgetItem* group)
{
    if (m_quiet || group->parent())
        return;
    collapseGroupsBut(group);
    if (group->childCount() > 0)
        m_tree->setCurrentItem(group->child(0));
}

void CScanModePicker::onSelectionChanged()
{
    if (m_quiet)
        return;
    if (const int scanMode = selectedScanType(); scanMode >= 0)
        notifyOwner(scanMode);
}

void CScanModePicker::notifyOwner(int scanMode)
{
    QWidget* page = parentWidget();
    if (page)
        sendMessage(page->window(), kScanTypeChosen, WPARAM(scanMode), 0);
}

void CScanModePicker::rollUp()
{
    if (!m_rollUp)
        m_rollUp = rollPopupUp(this, kRollUp_ms);
}
