#pragma once

// CConnectionSheet: the communication settings of the selected screen: how the program reaches its
// controller, over the network (CNetworkPage), a serial port (CSerialPortPage) or Wi-Fi
// (CWifiPage). It shows only the pages the screen's controller model offers, opens on the page
// of the screen's medium, and OK stores the medium of the page that is active. Closing it, however
// it closes, ends a device operation one of its pages left running.
//
// The pages are the sheet's children; the host outlives the sheet.

#include <QDialog>

class CNetworkPage;
class CSerialPortPage;
class CWifiPage;
class QTabWidget;
class ServiceHost;

// The pages a controller model offers.
struct CommPages
{
    bool network = false;
    bool serial = false;
    bool wifi = false;
};
enum class CommPage { None, Network, Serial, Wifi };

// By the model's media flags; a model missing from the table offers none.
CommPages commPagesOfCardType(int cardType);
// The page of `medium` when it is offered, else the first offered one.
CommPage openingCommPage(const CommPages& pages, int medium);

class CConnectionSheet : public QDialog
{
public:
    explicit CConnectionSheet(ServiceHost& host, QWidget* parent = nullptr);
    ~CConnectionSheet() override;

    // OK: the active page stores: the network page its mode (and address), the serial page its
    // port, the Wi-Fi page the Wi-Fi medium (without a selected screen the sheet stays open). Then
    // the status bar shows the connection again and the sheet closes.
    void accept() override;

    QTabWidget* tabs() const { return m_tabs; }
    // Null for a page the controller model does not offer.
    CNetworkPage* networkPage() const { return m_network; }
    CSerialPortPage* serialPage() const { return m_serial; }
    CWifiPage* wifiPage() const { return m_wifi; }

private:
    ServiceHost& m_host;
    QTabWidget* m_tabs = nullptr;
    CNetworkPage* m_network = nullptr;
    CSerialPortPage* m_serial = nullptr;
    CWifiPage* m_wifi = nullptr;
};
