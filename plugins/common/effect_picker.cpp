#include "plugins/common/effect_picker.h"

#include "controls/control_message.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

struct EffectGroup
{
    const char16_t* heading; // null for codes at the top level
    std::initializer_list<int> codes;
};

// The clear effects in the order the tree shows them.
const EffectGroup kClearTree[] = {
    {nullptr, {200, 201, 0}},
    {u"Effect Move", {1, 2, 3, 4}},
    {u"Effect Cover", {5, 6, 7, 8, 19, 20}},
    {u"Effect OpenAndClose", {9, 10, 11, 12, 17, 18, 26, 27}},
    {u"Effect FanShaped", {13, 14}},
    {u"Effect PageTurning", {15, 16}},
    {u"Effect Roll", {22, 23, 24, 25}},
    {nullptr, {21}},
};

int itemCode(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : CDialogEffect::kHeadingCode;
}

} // namespace

QList<EffectRecord> EffectFilter(const LanguageTexts& texts, QStringView key)
{
    return texts.GetTextList(key);
}

CDialogEffect::CDialogEffect(QWidget* owner, WindowHandle ownerWindow, QString* name, int* code)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , MessageWindow(this)
    , m_name(name)
    , m_ownerWindow(ownerWindow)
    , m_code(code)
    , m_tree(new QTreeWidget(this))
{
    m_tree->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    hide();

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onSelectionChanged(current); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { onDoubleClicked(); });
    onMessage(WM_POPUP_HIDE, [this](const WindowMessage&) -> LRESULT {
        hide();
        return 0;
    });
    // The click watch of the button that dropped the picker reports a click outside it.
    onMessage(kControlNotify, [this](const WindowMessage&) -> LRESULT {
        hide();
        return 0;
    });
}

QString CDialogEffect::FindEffectName(const QList<EffectRecord>& records, QStringView id)
{
    for (const EffectRecord& record : records) {
        if (record.id == id)
            return record.text;
    }
    return {};
}

QTreeWidgetItem* CDialogEffect::appendItem(QTreeWidgetItem* parent,
                                           const QList<EffectRecord>& names, int code)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, FindEffectName(names, QString::number(code)));
    item->setData(0, Qt::UserRole, code);
    if (code == *m_code) {
        if (parent)
            parent->setExpanded(true);
        m_tree->setCurrentItem(item);
        *m_name = item->text(0);
    }
    return item;
}

void CDialogEffect::BuildClearEffectTree(const LanguageTexts& texts)
{
    m_treeBuilt = true;
    m_busy = true;
    m_tree->clear();
    const QList<EffectRecord> names = EffectFilter(texts, u"ClearEffects");
    for (const EffectGroup& group : kClearTree) {
        QTreeWidgetItem* heading = nullptr;
        if (group.heading) {
            heading = new QTreeWidgetItem(m_tree);
            heading->setText(0, FindEffectName(names, group.heading));
            heading->setData(0, Qt::UserRole, kHeadingCode);
            // A heading only groups its effects: the user cannot select it.
            heading->setFlags(Qt::ItemIsEnabled);
        }
        for (int code : group.codes)
            appendItem(heading, names, code);
    }
    m_busy = false;
    postMessage(m_ownerWindow, WM_EFFECT_CHOSEN, 1);
}

bool CDialogEffect::choose(const QTreeWidgetItem* item)
{
    const int code = itemCode(item);
    if (code == kHeadingCode)
        return false;
    *m_code = code;
    *m_name = item->text(0);
    postMessage(m_ownerWindow, WM_EFFECT_CHOSEN, 0);
    return true;
}

void CDialogEffect::onSelectionChanged(const QTreeWidgetItem* current)
{
    if (!m_busy)
        choose(current);
}

void CDialogEffect::onDoubleClicked()
{
    if (m_busy)
        return;
    choose(m_tree->currentItem());
    hide();
}
