#include "service/connection/serial_port_page.h"

#include "comm/comm_library.h"
#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/reply_texts.h"
#include "service/sends/connection_sends.h"
#include "service/service_host.h"
#include "service/status_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The accepted result of the first reply family, and the kind of a baud-rate reply.
constexpr int kAccepted = 1;
constexpr int kSerialSettingKind = 0xEB;

} // namespace

CSerialPortPage::CSerialPortPage(ServiceHost& host, QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_ports(new QComboBox(this))
    , m_rateEdit(new QLineEdit(this))
    , m_alter(new QCheckBox(languageText(u"AlterBaudrate"), this))
    , m_rates(new QComboBox(this))
    , m_search(new QPushButton(languageText(u"Search"), this))
    , m_setting(new QPushButton(languageText(u"Setting"), this))
    , m_status(new CColourLabel(this))
{
    setWindowTitle(languageText(u"SerialPort"));
    m_rateEdit->setReadOnly(true);
    for (int rate : kBaudRates)
        m_rates->addItem(QString::number(rate));
    m_rates->setCurrentIndex(-1);
    m_rates->setEnabled(false);
    m_setting->setEnabled(false);
    buildLayout();
    connect(m_search, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    connect(m_alter, &QCheckBox::toggled, this, [this] { OnAlterBaudrate(); });
    connect(m_ports, &QComboBox::activated, this, [this] { OnPortChanged(); });
    onMessage(WM_PAGE_SEARCH_EVENT, &CSerialPortPage::OnSearchFinished);
    onMessage(WM_DEVICE_REPLY, &CSerialPortPage::OnOperationReply);
    FillLists();
    m_status->SetText(QString(), kStatusGreen, kStatusWhite);
}

CSerialPortPage::~CSerialPortPage()
{
    m_host.forgetWaitingWindow(this);
}

void CSerialPortPage::buildLayout()
{
    auto* fields = new QFormLayout;
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(m_ports, 1);
    portRow->addWidget(m_search);
    fields->addRow(languageText(u"COM"), portRow);
    fields->addRow(languageText(u"Baudrate"), m_rateEdit);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(m_rates, 1);
    rateRow->addWidget(m_setting);
    fields->addRow(m_alter, rateRow);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addStretch();
    page->addWidget(m_status);
}

void CSerialPortPage::FillLists()
{
    const std::vector<CSerialDevice>& devices = m_host.portDevices();
    if (devices.empty())
        return;
    m_ports->clear();
    const CScreen* screen = m_host.selectedScreen();
    const int wanted = screen && screen->serialDeviceId != -1 ? screen->serialDeviceId : 0;
    int chosen = 0;
    for (const CSerialDevice& device : devices) {
        const QString label = device.portName.isEmpty()
                                  ? QStringLiteral("COM%1").arg(device.comPort)
                                  : device.portName;
        m_ports->addItem(label, device.comPort);
        if (device.comPort == wanted) {
            m_baudRate = device.baudRate;
            chosen = m_ports->count() - 1;
        }
    }
    m_ports->setCurrentIndex(chosen);
    if (chosen == 0)
        m_baudRate = devices.front().baudRate;
    OnAlterBaudrate();
    showBaudRate();
}

void CSerialPortPage::showBaudRate()
{
    m_rateEdit->setText(QString::number(m_baudRate));
    // A rate the controller cannot be sent leaves the list without a choice.
    m_rates->setCurrentIndex(baudRateIndex(m_baudRate));
}

void CSerialPortPage::OnAlterBaudrate()
{
    m_setting->setEnabled(m_alter->isChecked());
    m_rates->setEnabled(m_alter->isChecked());
}

void CSerialPortPage::OnPortChanged()
{
    if (m_ports->currentIndex() < 0)
        return;
    const int port = m_ports->currentData().toInt();
    for (const CSerialDevice& device : m_host.portDevices()) {
        if (device.comPort == port)
            m_baudRate = device.baudRate;
    }
    showBaudRate();
}

void CSerialPortPage::OnSearch()
{
    m_host.setWaitingWindow(this);
    m_status->SetText(languageText(u"Searching"), kStatusRed, kStatusWhite);
    m_host.portDevices().clear();
    m_ports->clear();
    m_host.comm().BeginPortThread(m_host.logWindow());
}

LRESULT CSerialPortPage::OnSearchFinished(WPARAM, LPARAM)
{
    FillLists();
    // One text for the whole status: the two words joined would read badly in English.
    m_status->SetText(m_host.timePrefix() + languageText(u"SearchFinished"), kStatusGreen,
                      kStatusWhite);
    return 0;
}

void CSerialPortPage::OnSetting()
{
    const SendResult sent = SendSerialSetting(m_host, this, m_rates->currentIndex());
    if (!sent.reasonKey.isEmpty())
        m_status->SetText(m_host.timePrefix() + languageText(sent.reasonKey), kStatusRed,
                          kStatusWhite);
}

LRESULT CSerialPortPage::OnOperationReply(WPARAM kindParam, LPARAM resultParam)
{
    const int kind = int(kindParam);
    const int result = int(resultParam);
    const ReplyText text = DescribeReplyCode(kind, result);
    m_status->SetText(text.text, text.colour(), buttonFaceColour(this));
    // The main frame has ended the operation that its time-out reports.
    if (kind != int(ReplyTimeoutCode))
        m_host.endDeviceOperation();
    if (kind != kSerialSettingKind || result != kAccepted || m_rates->currentIndex() < 0)
        return 0;
    m_baudRate = kBaudRates[std::size_t(m_rates->currentIndex())];
    m_rateEdit->setText(QString::number(m_baudRate));
    const int port = m_ports->currentData().toInt();
    for (CSerialDevice& device : m_host.portDevices()) {
        if (device.comPort == port)
            device.baudRate = m_baudRate;
    }
    return 0;
}

ScreenInfo* CSerialPortPage::GetSelectedPort()
{
    const int port = m_ports->currentIndex() < 0 ? -1 : m_ports->currentData().toInt();
    CScreen* screen = m_host.selectedScreen();
    if (!screen)
        return nullptr;
    screen->serialDeviceId = port;
    screen->communicationType = kMediumSerial;
    return screen;
}
