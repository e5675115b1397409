#pragma once

// CIpToolAdapterPage: the page of the IP management tool that changes the address of one of this
// computer's network adapters, so that it can reach controllers on a directly connected network.
// It lists the adapters the communication library reports, shows the selected one's address,
// mask, gateway, DHCP state and MAC, and "Setting" hands a copy of its inputs to a worker thread
// that changes the adapter through NetworkManager (adapter_change.h). The page says whether
// every step succeeded, or which one failed and why; without NetworkManager or the rights to
// change an adapter it says so and nothing is changed.
//
// The page owns its worker. A change that has begun changing the adapter runs to its end even
// when the page closes: the page waits a moment for it, then leaves it to the process
// (worker_thread.h), and its result reaches nobody. The page takes only the result of its own
// current worker: another page may later stand at the address an earlier one posts to.

#include "comm/device_records.h"
#include "platform/threads/window_message.h"

#include <QWidget>

#include <memory>

class IpAddressEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class ServiceHost;
class WorkerThread;
struct AdapterChangeRequest;

// The worker's result to the page (AdapterChangeResult payload; wParam: the change's number).
constexpr MessageId WM_ADAPTER_CHANGE_DONE = WM_USER + 100;

class CIpToolAdapterPage : public QWidget, public MessageWindow
{
public:
    explicit CIpToolAdapterPage(ServiceHost& host, QWidget* parent = nullptr);
    ~CIpToolAdapterPage() override;

    // Shows one adapter; the address fields are enabled only without DHCP.
    void ShowAdapter(const NETWORK_CARD& card);
    // The change the page's inputs ask for. The MAC is asked for only when it differs from the
    // adapter's own.
    AdapterChangeRequest changeRequest() const;
    // Starts the change on the worker; a request with a fault is told and not started.
    void OnSetting();
    bool changing() const { return m_worker != nullptr; }

    QComboBox* adapterList() const { return m_adapters; }
    IpAddressEdit* ipEdit() const { return m_ip; }
    IpAddressEdit* maskEdit() const { return m_mask; }
    IpAddressEdit* gatewayEdit() const { return m_gateway; }
    QLineEdit* macEdit() const { return m_mac; }
    QCheckBox* dhcpBox() const { return m_dhcp; }
    QPushButton* settingButton() const { return m_setting; }

private:
    void buildLayout();
    void OnAdapterChanged();
    void OnAutoIp();
    LRESULT OnWorkerDone(const WindowMessage& message);

    ServiceHost& m_host;
    QComboBox* m_adapters = nullptr;
    IpAddressEdit* m_ip = nullptr;
    IpAddressEdit* m_mask = nullptr;
    IpAddressEdit* m_gateway = nullptr;
    QLineEdit* m_mac = nullptr;
    QCheckBox* m_dhcp = nullptr;
    QPushButton* m_setting = nullptr;
    NETWORK_CARD m_shown;
    std::unique_ptr<WorkerThread> m_worker;
    WPARAM m_change = 0; // the number of the change m_worker carries out
};
