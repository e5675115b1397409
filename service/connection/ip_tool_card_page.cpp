#include "service/connection/ip_tool_card_page.h"

#include "comm/comm_library.h"
#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "controls/lists/colour_list.h"
#include "controls/lists/notifying_colour_combo.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/connection/ip_address_edit.h"
#include "service/reply_texts.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first cell lies under the combo; its blanks keep the row's height and sort order.
constexpr char16_t kUnderCombo[] = u"    ";
constexpr char16_t kZeroAddress[] = u"0.0.0.0";

} // namespace

CIpToolCardPage::CIpToolCardPage(ServiceHost& host, QWidget* parent)
    : CCardAddressPage(host, StatusBackground::White, AssociationCell::Combo, parent)
    , m_reset(new QCheckBox(languageText(u"IPResetting"), this))
{
    setWindowTitle(languageText(u"CardIpSeting"));
    buildLayout();
    connect(m_reset, &QCheckBox::toggled, this, [this](bool on) { EnableAddressEditing(on); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
    onMessage(WM_DEVICE_REPLY2, &CIpToolCardPage::OnChangeReply);
    onMessage(kListSorted, [this](const WindowMessage&) {
        RebuildAssociationCombos();
        return LRESULT(0);
    });
    onMessage(kListEditorPicked, [](const WindowMessage&) { return LRESULT(0); });

    FillList();
    const QString zero = QString::fromUtf16(kZeroAddress);
    SetAddressFields({QString::fromUtf16(kNoMacText), zero, zero, zero});
    EnableAddressEditing(false);
    m_reset->setEnabled(false);
}

void CIpToolCardPage::buildLayout()
{
    auto* fields = new QFormLayout;
    addAddressRows(*fields);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(m_scan);
    buttons->addWidget(m_setting);

    // The list stays a direct child of the page: it tells the page when it was sorted.
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_list, 1);
    page->addLayout(fields);
    page->addLayout(buttons);
    page->addWidget(m_status);
}

CNotifyingColourCombo* CIpToolCardPage::associationCombo(int row) const
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? dynamic_cast<CNotifyingColourCombo*>(m_list->itemWidget(item, 0)) : nullptr;
}

void CIpToolCardPage::FillList()
{
    for (const CNetworkDevice& card : m_host.foundCards()) {
        const CardAddress address = cardAddressOf(card);
        const int row = m_list->InsertItem({QString::fromUtf16(kUnderCombo), address.mac,
                                            address.ip, address.mask, address.gateway});
        // A card without a screen shows the screen whose relay address it has, if any.
        createAssociationCombo(row, address.ip,
                               card.screenIndex == -1 ? std::nullopt
                                                      : std::optional<int>(card.screenIndex));
    }
}

void CIpToolCardPage::createAssociationCombo(int row, const QString& ip, std::optional<int> screen)
{
    CNotifyingColourCombo* combo = m_list->CreateCellCombo(row);
    if (!combo)
        return;
    combo->addItem(languageText(u"NoAssociation"), -1);
    m_host.fillRelayScreenCombo(combo, ip.toLatin1());
    if (screen)
        combo->SelectByItemData(*screen);
}

void CIpToolCardPage::OnCardRowAdded(int row, const CardAddress& address)
{
    createAssociationCombo(row, address.ip, std::nullopt);
}

void CIpToolCardPage::RebuildAssociationCombos()
{
    std::vector<int> shown;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        shown.push_back(m_list->GetCellComboData(row));
    m_list->DeleteCombos();
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        createAssociationCombo(row, m_list->topLevelItem(row)->text(2), shown[std::size_t(row)]);
}

void CIpToolCardPage::EnableAddressEditing(bool enabled)
{
    m_ip->setEnabled(enabled);
    m_mask->setEnabled(enabled);
    m_gateway->setEnabled(enabled);
    m_macBox->setEnabled(enabled);
    OnMacCheck();
}

bool CIpToolCardPage::addressEditingEnabled() const
{
    return m_reset->isChecked();
}

void CIpToolCardPage::OnItemChanged()
{
    if (m_host.busy())
        return;
    const QList<QTreeWidgetItem*> rows = m_list->selectedItems();
    if (rows.isEmpty())
        return;
    const QTreeWidgetItem* row = rows.first();
    SetAddressFields({row->text(1), row->text(2), row->text(3), row->text(4)});
    m_reset->setEnabled(true);
}

void CIpToolCardPage::ApplyAssociations()
{
    CProjectDocument& document = m_host.document();
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const int screen = m_list->GetCellComboData(row);
        const QString mac = m_list->topLevelItem(row)->text(1);
        const QString ip = m_list->topLevelItem(row)->text(2);
        for (CNetworkDevice& card : m_host.foundCards()) {
            if (!isSameCard(card, mac, ip))
                continue;
            card.screenIndex = screen;
            if (CScreen* associated = document.GetScreen(screen))
                associated->controllerAddress = QByteArray::fromStdString(card.ipAddress);
        }
    }
}

void CIpToolCardPage::OnSetting()
{
    ApplyAssociations();
    if (!m_reset->isChecked())
        return;
    if (!m_host.busy()) {
        const QList<QTreeWidgetItem*> rows = m_list->selectedItems();
        m_selectedRow = rows.isEmpty() ? -1 : m_list->indexOfTopLevelItem(rows.first());
    }
    sendAddressChange();
}

LRESULT CIpToolCardPage::OnChangeReply(WPARAM kindParam, LPARAM resultParam)
{
    const int kind = int(kindParam);
    const int result = int(resultParam);
    const ReplyText text = DescribeReplyStatus(result, kind);
    if (result != 0 || kind == int(ReplyTimeoutCode))
        showStatus(text.text, text.colour());
    if (kind == int(ReplyTimeoutCode))
        return 0;
    // Another kind's acceptance is not this change's.
    if (result == 0 && kind == kAddressChangeKind) {
        showStatus(text.text, text.colour());
        applyAcceptedChange();
    }
    finishOperation(kind);
    return 0;
}

void CIpToolCardPage::applyAcceptedChange()
{
    const AddressChange change = changeFromFields();
    const QString mac = macAfterChange(change);
    const QString oldIp = m_currentCardIp;
    const QString oldMac = m_previousMac;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (item->text(1) != oldMac || item->text(2) != oldIp)
            continue;
        m_list->SetItemText(row, 1, mac);
        m_list->SetItemText(row, 2, change.ip);
        m_list->SetItemText(row, 3, change.mask);
        m_list->SetItemText(row, 4, change.gateway);
    }
    m_previousMac = mac;
    m_currentCardIp = change.ip;
    for (CNetworkDevice& card : m_host.foundCards()) {
        if (!isSameCard(card, oldMac, oldIp))
            continue;
        m_host.comm().ChangeTcpSocket(QByteArray::fromStdString(card.ipAddress),
                                      change.ip.toLatin1(), mac.toLatin1(), change.mask.toLatin1(),
                                      change.gateway.toLatin1());
        card.ipAddress = change.ip.toStdString();
        card.subnetMask = change.mask.toStdString();
        card.gateway = change.gateway.toStdString();
        card.macAddress = mac.toStdString();
        break;
    }
}
