#include "service/connection/ip_tool_adapter_page.h"

#include "comm/comm_library.h"
#include "controls/user_prompts.h"
#include "model/settings/language_table.h"
#include "platform/processes/command_runner.h"
#include "platform/threads/worker_thread.h"
#include "service/connection/adapter_change.h"
#include "service/connection/ip_address_edit.h"
#include "service/service_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kNoAddress[] = u"0.0.0.0";

// Numbers the changes of every adapter page (on the user-interface thread), so that a result
// names the change it ends.
WPARAM lastChange = 0;

// The same hardware address whatever its case and separators.
bool sameMac(QString first, QString second)
{
    first.replace(u':', u'-');
    second.replace(u':', u'-');
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

// The adapter of that name as the library lists it now; an empty record once it is gone.
NETWORK_CARD adapterNamed(CCommLibrary& comm, const QString& name)
{
    const int count = comm.GetNetworkCount();
    for (int index = 0; index < count; ++index) {
        NETWORK_CARD card = comm.GetNetworkCard(index);
        if (QString::fromStdString(card.adapterName) == name)
            return card;
    }
    return {};
}

// An address the adapter lacks (no gateway, or the adapter is gone) shows as 0.0.0.0 rather than
// leaving the previous adapter's in the field.
QString shownAddress(const std::string& address)
{
    return address.empty() ? QString::fromUtf16(kNoAddress) : QString::fromStdString(address);
}

} // namespace

CIpToolAdapterPage::CIpToolAdapterPage(ServiceHost& host, QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_adapters(new QComboBox(this))
    , m_ip(new IpAddressEdit(this))
    , m_mask(new IpAddressEdit(this))
    , m_gateway(new IpAddressEdit(this))
    , m_mac(new QLineEdit(this))
    , m_dhcp(new QCheckBox(languageText(u"AutoGetingIP"), this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
{
    setWindowTitle(languageText(u"LocalIpSeting"));
    buildLayout();
    CCommLibrary& comm = m_host.comm();
    const int count = comm.GetNetworkCount();
    for (int index = 0; index < count; ++index)
        m_adapters->addItem(QString::fromStdString(comm.GetNetworkCard(index).adapterName));
    if (m_adapters->count() > 0) {
        m_adapters->setCurrentIndex(0);
        OnAdapterChanged();
    }
    connect(m_adapters, &QComboBox::activated, this, [this] { OnAdapterChanged(); });
    connect(m_dhcp, &QCheckBox::toggled, this, [this] { OnAutoIp(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    onMessage(WM_ADAPTER_CHANGE_DONE, &CIpToolAdapterPage::OnWorkerDone);
}

CIpToolAdapterPage::~CIpToolAdapterPage() = default;

void CIpToolAdapterPage::buildLayout()
{
    auto* fields = new QFormLayout;
    fields->addRow(languageText(u"NICName"), m_adapters);
    fields->addRow(QString(), m_dhcp);
    fields->addRow(languageText(u"IPAddress"), m_ip);
    fields->addRow(languageText(u"NetMark"), m_mask);
    fields->addRow(languageText(u"RouterAddress"), m_gateway);
    fields->addRow(languageText(u"MACAddress"), m_mac);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_setting);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addStretch();
    page->addLayout(buttons);
}

void CIpToolAdapterPage::OnAdapterChanged()
{
    // The list may have changed since the combo was filled: the adapter is found by its name.
    if (m_adapters->currentIndex() >= 0)
        ShowAdapter(adapterNamed(m_host.comm(), m_adapters->currentText()));
}

void CIpToolAdapterPage::ShowAdapter(const NETWORK_CARD& card)
{
    m_shown = card;
    m_ip->SetAddress(shownAddress(card.ipAddress));
    m_mask->SetAddress(shownAddress(card.subnetMask));
    m_gateway->SetAddress(shownAddress(card.defaultGateway));
    m_mac->setText(QString::fromStdString(card.macAddress));
    m_dhcp->setChecked(card.dhcpEnabled != 0);
    OnAutoIp();
}

void CIpToolAdapterPage::OnAutoIp()
{
    const bool manual = !m_dhcp->isChecked();
    m_ip->setEnabled(manual);
    m_mask->setEnabled(manual);
    m_gateway->setEnabled(manual);
}

AdapterChangeRequest CIpToolAdapterPage::changeRequest() const
{
    AdapterChangeRequest request;
    request.device = m_adapters->currentIndex() < 0 ? QString() : m_adapters->currentText();
    request.dhcp = m_dhcp->isChecked();
    request.ip = m_ip->text();
    request.mask = m_mask->text();
    request.gateway = m_gateway->text();
    const QString mac = m_mac->text().trimmed();
    if (!mac.isEmpty() && !sameMac(mac, QString::fromStdString(m_shown.macAddress)))
        request.mac = mac;
    return request;
}

void CIpToolAdapterPage::OnSetting()
{
    if (m_worker)
        return;
    const AdapterChangeRequest request = changeRequest();
    if (const QString fault = checkAdapterRequest(request); !fault.isEmpty()) {
        m_host.prompts().Tell(this, fault);
        return;
    }
    // The library may no longer reach its controllers the way it found them.
    m_host.comm().ClearResources();
    m_setting->setEnabled(false);
    WindowHandle page = this;
    m_change = ++lastChange;
    const WPARAM change = m_change;
    m_worker = std::make_unique<WorkerThread>([request, page, change](ThreadQueue& queue) {
        const AdapterChangeResult result =
            runAdapterChange(commandRunner(), request, [&queue] { return queue.stopRequested(); });
        postMessage(page, WM_ADAPTER_CHANGE_DONE, change, 0, result);
    });
    m_worker->start();
}

LRESULT CIpToolAdapterPage::OnWorkerDone(const WindowMessage& message)
{
    // A worker kept after an earlier page at this address closed may post here.
    if (!m_worker || message.wParam != m_change)
        return 0;
    m_worker.reset();
    m_host.comm().reopenNetworkSide();
    m_setting->setEnabled(true);
    const auto* result = std::any_cast<AdapterChangeResult>(&message.payload);
    if (result && result->changed) {
        m_host.prompts().Tell(this, QStringLiteral("SuccessfullyModified"));
        return 0;
    }
    if (!result)
        return 0;
    const QString detail = result->failedCommand.isEmpty()
                               ? QString()
                               : result->failedCommand + u'\n' + result->errorText;
    m_host.prompts().Tell(this, result->reasonKey, detail);
    return 0;
}
