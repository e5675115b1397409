#include "service/connection/connection_sheet.h"

#include "controls/buttons/ok_cancel_buttons.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "service/connection/network_page.h"
#include "service/connection/serial_port_page.h"
#include "service/connection/wifi_page.h"
#include "service/service_host.h"

#include <QTabWidget>
#include <QVBoxLayout>

CommPages commPagesOfCardType(int cardType)
{
    const std::uint8_t flags = GetCardTypeFlag(cardType);
    return CommPages{(flags & kMediaEthernet) != 0, (flags & kMediaSerial) != 0,
                     (flags & kMediaWifi) != 0};
}

CommPage openingCommPage(const CommPages& pages, int medium)
{
    if (pages.serial && medium == kMediumSerial)
        return CommPage::Serial;
    if (pages.network && (medium == kMediumRelay || medium == kMediumEthernet))
        return CommPage::Network;
    if (pages.wifi && medium == kMediumWifi)
        return CommPage::Wifi;
    if (pages.network)
        return CommPage::Network;
    if (pages.serial)
        return CommPage::Serial;
    return pages.wifi ? CommPage::Wifi : CommPage::None;
}

CConnectionSheet::CConnectionSheet(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_tabs(new QTabWidget(this))
{
    const CScreen* screen = m_host.selectedScreen();
    // Without a screen every page shows; nothing is stored through them but the serial port.
    const CommPages pages =
        screen ? commPagesOfCardType(screen->cardType) : CommPages{true, true, true};
    setWindowTitle(languageText(screen ? u"CommunicationSetting" : u"mCommSetting"));
    if (pages.network)
        m_network = new CNetworkPage(host, this);
    if (pages.serial)
        m_serial = new CSerialPortPage(host, this);
    if (pages.wifi)
        m_wifi = new CWifiPage(host, this);
    for (QWidget* page : std::initializer_list<QWidget*>{m_network, m_serial, m_wifi}) {
        if (page)
            m_tabs->addTab(page, page->windowTitle());
    }
    switch (openingCommPage(pages, screen ? screen->communicationType : kMediumUnset)) {
    case CommPage::Network:
        m_tabs->setCurrentWidget(m_network);
        break;
    case CommPage::Serial:
        m_tabs->setCurrentWidget(m_serial);
        break;
    case CommPage::Wifi:
        m_tabs->setCurrentWidget(m_wifi);
        break;
    case CommPage::None:
        break;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(createOkCancelButtons(this));
}

CConnectionSheet::~CConnectionSheet()
{
    m_host.endOperationOwnedBy(this);
}

void CConnectionSheet::accept()
{
    QWidget* active = m_tabs->currentWidget();
    if (m_network && active == m_network) {
        m_network->SaveToScreen();
    } else if (m_serial && active == m_serial) {
        m_serial->GetSelectedPort();
    } else if (m_wifi && active == m_wifi) {
        CScreen* screen = m_host.selectedScreen();
        if (!screen)
            return;
        screen->communicationType = kMediumWifi;
    }
    m_host.connectionChanged();
    QDialog::accept();
}
