#include "service/connection/network_page.h"

#include "comm/comm_library.h"
#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "controls/lists/colour_list.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/connection/ip_address_edit.h"
#include "service/reply_texts.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kNoGatewayAddress[] = u"0.0.0.0";

} // namespace

CNetworkPage::CNetworkPage(ServiceHost& host, QWidget* parent)
    : CCardAddressPage(host, StatusBackground::ButtonFace, AssociationCell::Text, parent)
    , m_simplify(new QRadioButton(languageText(u"Simplify"), this))
    , m_customIpRadio(new QRadioButton(languageText(u"CustomizeIP"), this))
    , m_simplifyInfo(new QLabel(languageText(u"SimplifyInfo"), this))
    , m_customIp(new QWidget(this))
    , m_associate(new QPushButton(languageText(u"Associated"), this))
    , m_help(new CColourLabel(this))
{
    setWindowTitle(languageText(u"Ethernet"));
    m_simplifyInfo->setWordWrap(true);
    buildLayout();
    connect(m_simplify, &QRadioButton::toggled, this, [this] { SetMode(mode()); });
    connect(m_associate, &QPushButton::clicked, this, [this] { OnAssociate(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    onMessage(WM_DEVICE_REPLY2, &CNetworkPage::OnChangeReply);

    const CScreen* screen = m_host.selectedScreen();
    SetMode(screen && screen->communicationType == kMediumRelay ? kCustomIpMode : kSimplifyMode);
    FillList();
}

void CNetworkPage::buildLayout()
{
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_simplify);
    modes->addWidget(m_customIpRadio);
    modes->addStretch();

    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(m_scan);
    listButtons->addWidget(m_associate);

    auto* advanced = new QGroupBox(languageText(u"AdvancedSetting"), m_customIp);
    auto* fields = new QFormLayout(advanced);
    addAddressRows(*fields);

    auto* settingRow = new QHBoxLayout;
    settingRow->addWidget(m_status, 1);
    settingRow->addWidget(m_setting);

    auto* custom = new QVBoxLayout(m_customIp);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->addWidget(new QLabel(languageText(u"Scanning"), m_customIp));
    custom->addWidget(m_list, 1);
    custom->addLayout(listButtons);
    custom->addWidget(advanced);
    custom->addWidget(m_help);
    custom->addLayout(settingRow);

    auto* page = new QVBoxLayout(this);
    page->addLayout(modes);
    page->addWidget(m_simplifyInfo);
    page->addWidget(m_customIp, 1);
}

int CNetworkPage::mode() const
{
    return m_customIpRadio->isChecked() ? kCustomIpMode : kSimplifyMode;
}

void CNetworkPage::SetMode(int mode)
{
    m_simplify->setChecked(mode == kSimplifyMode);
    m_customIpRadio->setChecked(mode == kCustomIpMode);
    m_customIp->setVisible(mode == kCustomIpMode);
    m_simplifyInfo->setVisible(mode == kSimplifyMode);
}

void CNetworkPage::FillList()
{
    const int selected = m_host.selectedScreenIndex();
    bool matched = false;
    for (const CNetworkDevice& card : m_host.foundCards()) {
        const CardAddress address = cardAddressOf(card);
        const int row =
            m_list->InsertItem({QString(), address.mac, address.ip, address.mask, address.gateway});
        const bool associated = card.screenIndex != -1;
        m_list->SetItemText(row, 0,
                            associated ? m_host.screenNodeText(card.screenIndex)
                                       : languageText(u"NoAssociation"));
        m_list->SetCellColors(row, 0, associated ? QColor(Qt::black) : kStatusRed, kStatusWhite);
        if (selected != -1 && card.screenIndex == selected) {
            SetAddressFields(address);
            matched = true;
        }
    }
    m_help->SetText(languageText(u"EthSettingHelpB"), kStatusGreen, kStatusWhite);
    m_status->SetText(QString(), kStatusGreen, kStatusWhite);
    if (const CScreen* screen = m_host.selectedScreen(); screen && !matched)
        SetAddressFields(
            {QString::fromUtf16(kNoMacText), QString::fromLatin1(screen->controllerAddress),
             QString::fromLatin1(screen->networkMask), QString::fromUtf16(kNoGatewayAddress)});
    OnMacCheck();
}

void CNetworkPage::OnAssociate()
{
    CScreen* screen = m_host.selectedScreen();
    if (m_host.busy() || !screen)
        return;
    const QList<QTreeWidgetItem*> rows = m_list->selectedItems();
    if (rows.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(rows.first());
    const int selected = m_host.selectedScreenIndex();
    m_list->SetItemText(row, 0, m_host.screenNodeText(selected));
    m_list->SetCellColors(row, 0, Qt::black, kStatusWhite);
    m_selectedRow = row;
    const QString mac = m_list->topLevelItem(row)->text(1);
    const QString ip = m_list->topLevelItem(row)->text(2);
    for (CNetworkDevice& card : m_host.foundCards()) {
        if (isSameCard(card, mac, ip)) {
            card.screenIndex = selected;
            SetAddressFields(cardAddressOf(card));
            OnMacCheck();
            screen->controllerAddress = QByteArray::fromStdString(card.ipAddress);
        } else if (card.screenIndex == selected) {
            card.screenIndex = -1;
            const QString released = QString::fromStdString(card.macAddress);
            for (int other = 0; other < m_list->topLevelItemCount(); ++other) {
                if (other == row ||
                    m_list->topLevelItem(other)->text(1).compare(released, Qt::CaseInsensitive))
                    continue;
                m_list->SetItemText(other, 0, languageText(u"NoAssociation"));
                m_list->SetCellColors(other, 0, kStatusRed, kStatusWhite);
            }
        }
    }
}

void CNetworkPage::OnSetting()
{
    sendAddressChange();
}

LRESULT CNetworkPage::OnChangeReply(WPARAM kindParam, LPARAM resultParam)
{
    const int kind = int(kindParam);
    const int result = int(resultParam);
    const ReplyText text = DescribeReplyStatus(result, kind);
    showStatus(text.text, text.colour());
    const int selected = m_host.selectedScreenIndex();
    // Every reply with result 0 but the time-out's pseudo-reply is the card's acceptance here; the
    // IP management tool takes only the address change's own kind.
    const bool accepted = result == 0 && kind != int(ReplyTimeoutCode);
    if (accepted && selected != -1) {
        const AddressChange change = changeFromFields();
        const QString mac = macAfterChange(change);
        for (CNetworkDevice& card : m_host.foundCards()) {
            if (card.screenIndex != selected)
                continue;
            m_host.comm().ChangeTcpSocket(QByteArray::fromStdString(card.ipAddress),
                                          change.ip.toLatin1(), mac.toLatin1(),
                                          change.mask.toLatin1(), change.gateway.toLatin1());
            card.ipAddress = change.ip.toStdString();
            card.subnetMask = change.mask.toStdString();
            card.gateway = change.gateway.toStdString();
            card.macAddress = mac.toStdString();
            m_currentCardIp = change.ip;
            m_previousMac = mac;
            // Without a row chosen here, no row is known to show this card.
            if (m_selectedRow < 0)
                continue;
            m_list->SetItemText(m_selectedRow, 1, mac);
            m_list->SetItemText(m_selectedRow, 2, change.ip);
            m_list->SetItemText(m_selectedRow, 3, change.mask);
            m_list->SetItemText(m_selectedRow, 4, change.gateway);
        }
    }
    finishOperation(kind);
    return 0;
}

void CNetworkPage::SaveToScreen()
{
    CScreen* screen = m_host.selectedScreen();
    if (!screen)
        return;
    screen->communicationType = mode() == kCustomIpMode ? kMediumRelay : kMediumEthernet;
    if (mode() != kCustomIpMode)
        return;
    // A field that holds no whole address leaves the screen's own.
    if (!m_ip->address().isEmpty())
        screen->controllerAddress = m_ip->address().toLatin1();
    if (!m_mask->address().isEmpty())
        screen->networkMask = m_mask->address().toLatin1();
}
