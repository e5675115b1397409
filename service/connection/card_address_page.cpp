#include "service/connection/card_address_page.h"

#include "comm/comm_library.h"
#include "comm/comm_messages.h"
#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "controls/lists/colour_list.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "service/connection/ip_address_edit.h"
#include "service/field_widths.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

constexpr int kRandomValues = 32768;
constexpr int kMostDots = 3;
// The widest MAC text: six hexadecimal pairs, each '#' the widest hexadecimal digit.
constexpr char16_t kMacPattern[] = u"##-##-##-##-##-##";
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

QString widestMacText(const QFontMetrics& metrics)
{
    return widestDigitText(metrics, QString::fromUtf16(kMacPattern),
                           QString::fromUtf16(kHexDigits));
}

// The list's headings, "text,0;" for each column (fitListColumns gives the widths): association,
// MAC, IP, mask, gateway.
QString listHeadings()
{
    const QString keys[] = {QStringLiteral("Associated"), QStringLiteral("MACAddress"),
                            QStringLiteral("IPAddress"), QStringLiteral("NetMark"),
                            QStringLiteral("RouterAddress")};
    QString headings;
    for (const QString& key : keys)
        headings += languageText(key) + u",0;";
    return headings;
}

} // namespace

CCardAddressPage::CCardAddressPage(ServiceHost& host, StatusBackground background,
                                   AssociationCell association, QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_list(new CColourList(this))
    , m_status(new CColourLabel(this))
    , m_ip(new IpAddressEdit(this))
    , m_mask(new IpAddressEdit(this))
    , m_gateway(new IpAddressEdit(this))
    , m_mac(new QLineEdit(this))
    , m_macBox(new QCheckBox(languageText(u"MACAddress"), this))
    , m_randomMac(new QPushButton(this))
    , m_scan(new QPushButton(languageText(u"Scanning"), this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_statusBackground =
        background == StatusBackground::White ? kStatusWhite : buttonFaceColour(this);
    m_list->SetHeadings(listHeadings());
    fitListColumns(association);
    fitToText(*m_mac, widestMacText(m_mac->fontMetrics()));
    m_randomMac->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_mac->setReadOnly(true);
    m_randomMac->setToolTip(languageText(u"RandomMac"));
    m_randomMac->setEnabled(false);
    m_status->SetText(QString(), kStatusGreen, kStatusWhite);
    connect(m_scan, &QPushButton::clicked, this, [this] { OnScan(); });
    connect(m_macBox, &QCheckBox::toggled, this, [this] { OnMacCheck(); });
    connect(m_randomMac, &QPushButton::clicked, this, [this] { OnRandomMac(); });
    onMessage(WM_CARD_ADDRESS_REPLY, &CCardAddressPage::OnCardAddress);
    onMessage(WM_PAGE_CARD_FOUND, &CCardAddressPage::OnCardFound);
    onMessage(WM_DEVICE_EVENT, &CCardAddressPage::OnDeviceEvent);
    // No periodic search and no clock setting may cross this page's own traffic.
    m_host.holdNetworkPolling();
}

CCardAddressPage::~CCardAddressPage()
{
    m_host.releaseNetworkPolling();
}

void CCardAddressPage::fitListColumns(AssociationCell association)
{
    const QFontMetrics metrics = m_list->fontMetrics();
    int widestName = metrics.horizontalAdvance(languageText(u"NoAssociation"));
    for (int screen = 0; screen < m_host.document().GetScreenCount(); ++screen)
        widestName = std::max(widestName, metrics.horizontalAdvance(m_host.screenNodeText(screen)));
    if (association == AssociationCell::Combo) {
        QStyleOptionComboBox combo;
        combo.initFrom(m_list);
        widestName = m_list->style()
                         ->sizeFromContents(QStyle::CT_ComboBox, &combo,
                                            QSize(widestName, metrics.height()), m_list)
                         .width();
    }
    const int widestMac = metrics.horizontalAdvance(widestMacText(metrics));
    const int widestAddress = metrics.horizontalAdvance(widestAddressText(metrics));
    fitColumns(*m_list, {widestName, widestMac, widestAddress, widestAddress, widestAddress});
}

QString& CCardAddressPage::searchDots()
{
    static QString dots;
    return dots;
}

void CCardAddressPage::showStatus(const QString& text, const QColor& colour)
{
    m_status->SetText(text, colour, m_statusBackground);
}

void CCardAddressPage::showTimedStatus(const QString& key, const QColor& colour)
{
    showStatus(m_host.timePrefix() + languageText(key), colour);
}

void CCardAddressPage::OnScan()
{
    if (m_host.busy())
        return;
    m_host.markSearchRunning();
    showTimedStatus(QStringLiteral("PleaseWait"), kStatusGreen);
    m_host.comm().ClearResources();
    m_host.foundCards().clear();
    m_list->DeleteAllItems();
    m_selectedRow = -1;
    m_host.comm().searchNetworkAgain(this);
    SendNetworkSearch(m_host, this, true);
    SetTimer(kSearchEndTimer, m_host.timings().searchEnd_ms);
    SetTimer(kSearchDotsTimer, m_host.timings().searchDots_ms);
}

void CCardAddressPage::OnTimer(int id)
{
    QString& dots = searchDots();
    if (id == kSearchEndTimer) {
        KillTimer(kSearchEndTimer);
        KillTimer(kSearchDotsTimer);
        showTimedStatus(QStringLiteral("ScanningComplete"), kStatusGreen);
        dots.clear();
    } else if (id == kSearchDotsTimer) {
        if (dots.size() > kMostDots)
            dots.clear();
        showStatus(m_host.timePrefix() + languageText(u"PleaseWait") + dots, kStatusGreen);
        dots += u'.';
    }
}

void CCardAddressPage::addAddressRows(QFormLayout& fields)
{
    fields.addRow(languageText(u"IPAddress"), m_ip);
    fields.addRow(languageText(u"NetMark"), m_mask);
    fields.addRow(languageText(u"RouterAddress"), m_gateway);
    auto* macRow = new QHBoxLayout;
    macRow->addWidget(m_mac, 1);
    macRow->addWidget(m_randomMac);
    fields.addRow(m_macBox, macRow);
}

void CCardAddressPage::SetAddressFields(const CardAddress& address)
{
    m_ip->SetAddress(address.ip);
    m_mask->SetAddress(address.mask);
    m_gateway->SetAddress(address.gateway);
    m_mac->setText(address.mac);
    m_previousMac = address.mac;
    m_currentCardIp = address.ip;
}

void CCardAddressPage::OnMacCheck()
{
    m_randomMac->setEnabled(addressEditingEnabled() && m_macBox->isChecked());
}

void CCardAddressPage::OnRandomMac()
{
    OnRandomMac([] { return int(QRandomGenerator::global()->bounded(kRandomValues)); });
}

void CCardAddressPage::OnRandomMac(const std::function<int()>& nextValue)
{
    // The card is still named by the MAC it has.
    m_previousMac = m_mac->text();
    m_mac->setText(randomMacText(nextValue));
}

int CCardAddressPage::appendCardRow(const CardAddress& address)
{
    const int row =
        m_list->InsertItem({QString(), address.mac, address.ip, address.mask, address.gateway});
    const CProjectDocument& document = m_host.document();
    for (int screen = 0; screen < document.GetScreenCount(); ++screen) {
        if (QString::fromLatin1(document.GetScreen(screen)->controllerAddress) == address.ip) {
            m_list->SetItemText(row, 0, m_host.screenNodeText(screen));
            m_list->SetCellColors(row, 0, Qt::black, kStatusWhite);
            OnCardRowAdded(row, address);
            return row;
        }
    }
    m_list->SetItemText(row, 0, languageText(u"NoAssociation"));
    m_list->SetCellColors(row, 0, kStatusRed, kStatusWhite);
    OnCardRowAdded(row, address);
    return row;
}

void CCardAddressPage::OnCardRowAdded(int, const CardAddress&) {}

LRESULT CCardAddressPage::OnCardAddress(const WindowMessage& message)
{
    const auto* bytes = std::any_cast<QByteArray>(&message.payload);
    // A short reply cannot be read as a card's addresses.
    if (const std::optional<CardAddress> address =
            bytes ? parseCardAddressReply(*bytes) : std::nullopt)
        appendCardRow(*address);
    return 0;
}

LRESULT CCardAddressPage::OnCardFound(const WindowMessage& message)
{
    if (const auto* card = std::any_cast<CNetworkDevice>(&message.payload))
        appendCardRow(cardAddressOf(*card));
    return 0;
}

LRESULT CCardAddressPage::OnDeviceEvent(const WindowMessage& message)
{
    // The log pane lists the cards and keeps them.
    sendMessage(m_host.logWindow(), message.id, message.wParam, message.lParam, message.payload);
    return 0;
}

AddressChange CCardAddressPage::changeFromFields() const
{
    AddressChange change;
    change.ip = m_ip->address();
    change.mask = m_mask->address();
    change.gateway = m_gateway->address();
    change.newMac = m_mac->text();
    change.previousMac = m_previousMac;
    change.changeMac = m_macBox->isChecked();
    return change;
}

QString CCardAddressPage::macAfterChange(const AddressChange& change) const
{
    // Without the MAC box the card keeps its MAC, whatever the MAC text shows.
    return change.changeMac ? change.newMac : change.previousMac;
}

void CCardAddressPage::sendAddressChange()
{
    showTimedStatus(QStringLiteral("PleaseWait"), kStatusGreen);
    const SendResult sent = SendIPSetting(m_host, this, changeFromFields());
    if (!sent.reasonKey.isEmpty())
        showTimedStatus(sent.reasonKey, kStatusRed);
}

void CCardAddressPage::finishOperation(int kind)
{
    if (kind != int(ReplyTimeoutCode))
        m_host.endDeviceOperation();
}
