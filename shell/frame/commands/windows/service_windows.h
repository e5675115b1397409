#pragma once

// The main frame's ways into the controller service windows: the communication settings
// (command 32788, F6, a double click on status pane 0), the IP management tool (32795), the
// local network adapter alone (32894) and the controller search (the program tree's and the
// toolbar's find button). FrameServiceHost is what those windows reach of the
// program: the frame's device operation, timers, waiting window and log pane, the program tree's
// selection and the application's lists of found controllers.
//
// FrameCommands owns ServiceWindows; it owns the host, which the windows borrow while they are
// open.

#include "service/sending/multi_send_dialog.h"
#include "service/service_host.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class CommandFrame;

class FrameServiceHost : public ServiceHost
{
public:
    FrameServiceHost(CommandFrame& frame, UserPrompts& prompts, ServiceTimings timings = {});

    CCommLibrary& comm() override;
    CProjectDocument& document() override;
    int selectedScreenIndex() const override;
    QString screenNodeText(int screen) const override;
    void fillRelayScreenCombo(QComboBox* combo, const QByteArray& address) const override;
    std::vector<CNetworkDevice>& foundCards() override;
    std::vector<CSerialDevice>& portDevices() override;
    const std::vector<CSerialDevice>& wifiDevices() const override;
    void addFoundPortController(const CSerialDevice& device) override;
    void addScreenFromParameters(const ScreenInfo& params, int medium) override;
    void clearScreens() override;
    bool busy() const override;
    bool sendOperation(const PacketType& packet, unsigned timeout_ms) override;
    void sendPacket(const PacketType& packet) override;
    void sendPacket(const PacketType& packet, bool firmware) override;
    bool sendFile(int operation, const QByteArray& parameter, QObject* replyWindow,
                  bool silent) override;
    void setRestartTime(const QDateTime& wallClock, bool inUse) override;
    void setFirmwareTransferView(FirmwareTransferView* view) override { m_firmwareView = view; }
    FirmwareTransferView* firmwareTransferView() const { return m_firmwareView; }
    void startRepeatSend(int period_s) override;
    void stopRepeatSend() override { m_repeatSend.stop(); }
    bool repeatSendRunning() const { return m_repeatSend.isActive(); }
    int repeatSendInterval_ms() const { return m_repeatSend.interval(); }
    void beginUntimedOperation() override;
    void endDeviceOperation() override;
    void endOperationOwnedBy(const QObject* window) override;
    void passReplyToFrame(const WindowMessage& message) override;
    void holdNetworkPolling() override;
    void releaseNetworkPolling() override;
    void markSearchRunning() override;
    void setWaitingWindow(QObject* window) override;
    void forgetWaitingWindow(const QObject* window) override;
    WindowHandle logWindow() override;
    void addLogLine(const QString& text) override;
    QString timePrefix() override;
    void connectionChanged() override;
    UserPrompts& prompts() override { return m_prompts; }
    const ServiceTimings& timings() const override { return m_timings; }

private:
    CommandFrame& m_frame;
    UserPrompts& m_prompts;
    ServiceTimings m_timings;
    QPointer<QObject> m_waitingWindow;
    FirmwareTransferView* m_firmwareView = nullptr;
    void sendRepeatedScreen();

    // The main frame's repeated send of the selected screen (its timer 100).
    QTimer m_repeatSend;
    bool m_repeatSendRunning = false;
};

class ServiceWindows : public QObject
{
public:
    explicit ServiceWindows(CommandFrame& frame);
    ~ServiceWindows() override;

    // The communication settings of the selected screen, modal.
    void ShowCommSettings();
    // The IP management tool, modal: the card page and the adapter page, or the adapter page
    // alone.
    void ShowIpTools(bool withCardPage);
    // The controller dialogs of the selected screen, modal: clock, brightness, timed on/off,
    // test patterns, timed restart, firmware download; the communication test; the controller
    // search; the multi-screen send window (modeless, at most one).
    void ShowTimeSettings();
    void ShowBrightness();
    void ShowTimedSwitch();
    void ShowScreenTest();
    void ShowTimedRestart();
    void ShowFirmware();
    void ShowCommTest();
    void ShowFindScreens();
    void ShowMultiSend();

    // Tests put their own prompts and shorter waits in place.
    void SetHost(std::unique_ptr<FrameServiceHost> host) { m_host = std::move(host); }
    FrameServiceHost& host() const { return *m_host; }
    // The program quits: the repeated send stops and the multi-screen send window goes.
    void CloseForQuit();
    // The open multi-screen send window; null while none is open.
    CMultiSendDialog* multiSendWindow() const { return m_multiSend; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandFrame& m_frame;
    std::unique_ptr<FrameServiceHost> m_host;
    QPointer<CMultiSendDialog> m_multiSend;
};
