#include "shell/frame/commands/windows/service_windows.h"

#include "controls/log/log_line.h"
#include "controls/user_prompts.h"
#include "editor/tree/program_tree.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "service/connection/connection_sheet.h"
#include "service/connection/ip_tool_sheet.h"
#include "service/connection/link_test_dialog.h"
#include "service/controller/brightness_dialog.h"
#include "service/controller/clock_dialog.h"
#include "service/controller/display_patterns_dialog.h"
#include "service/controller/firmware_dialog.h"
#include "service/controller/power_schedule_dialog.h"
#include "service/controller/restart_time_dialog.h"
#include "service/reply_texts.h"
#include "service/screen_target.h"
#include "service/search/controller_search_dialog.h"
#include "shell/app/application.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/property_pane.h"
#include "shell/frame/window_centre.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStatusBar>

#include <algorithm>
#include <climits>

static_assert(WM_PAGE_SEARCH_EVENT == WM_SEARCH_EVENT_ARRIVED);
static_assert(WM_PAGE_CARD_FOUND == WM_OPERATION_DEVICE_FOUND);

FrameServiceHost::FrameServiceHost(CommandFrame& frame, UserPrompts& prompts,
                                   ServiceTimings timings)
    : m_frame(frame)
    , m_prompts(prompts)
    , m_timings(timings)
{
    m_repeatSend.callOnTimeout([this] { sendRepeatedScreen(); });
}

CCommLibrary& FrameServiceHost::comm()
{
    return m_frame.app().comm();
}

CProjectDocument& FrameServiceHost::document()
{
    return m_frame.app().document();
}

int FrameServiceHost::selectedScreenIndex() const
{
    return m_frame.selectedScreen() ? m_frame.selectedItem().screen : -1;
}

QString FrameServiceHost::screenNodeText(int screen) const
{
    return m_frame.fileView()->GetScreenNodeText(screen);
}

void FrameServiceHost::fillRelayScreenCombo(QComboBox* combo, const QByteArray& address) const
{
    m_frame.fileView()->FillRelayScreenCombo(combo, address);
}

std::vector<CNetworkDevice>& FrameServiceHost::foundCards()
{
    return m_frame.app().devices().networkDevices();
}

std::vector<CSerialDevice>& FrameServiceHost::portDevices()
{
    return m_frame.app().devices().portDevices();
}

const std::vector<CSerialDevice>& FrameServiceHost::wifiDevices() const
{
    return m_frame.app().devices().lastSerialDevice();
}

void FrameServiceHost::addFoundPortController(const CSerialDevice& device)
{
    if (device.wifi)
        m_frame.app().devices().SetLastSerialDevice(device);
    else
        m_frame.app().AddPortDevice(device);
}

void FrameServiceHost::addScreenFromParameters(const ScreenInfo& params, int medium)
{
    const DeviceLists& devices = m_frame.app().devices();
    m_frame.fileView()->AddScreenFromParameters(params, medium, [&devices](ScreenInfo& screen) {
        BindSerialControllerOfModel(screen, devices.portDevices());
    });
}

void FrameServiceHost::clearScreens()
{
    m_frame.fileView()->ClearTree();
}

bool FrameServiceHost::busy() const
{
    return m_frame.activity().isBusy();
}

bool FrameServiceHost::sendOperation(const PacketType& packet, unsigned timeout_ms)
{
    if (m_frame.activity().isBusy() || m_frame.activity().operation().closing())
        return false;
    // The library answers a packet without a window of its own to the main frame.
    QObject* owner =
        packet.replyWindow ? packet.replyWindow : m_frame.messageWindow().messageHandle();
    m_frame.activity().BeginDeviceOperation(packet.kind, owner, true, timeout_ms);
    m_frame.app().SendPacket(packet, false);
    return true;
}

void FrameServiceHost::sendPacket(const PacketType& packet)
{
    m_frame.app().SendPacket(packet);
}

void FrameServiceHost::sendPacket(const PacketType& packet, bool firmware)
{
    m_frame.app().SendPacket(packet, firmware);
}

bool FrameServiceHost::sendFile(int operation, const QByteArray& parameter, QObject* replyWindow,
                                bool silent)
{
    return m_frame.activity().sendRoutine().SendFile(operation, parameter, replyWindow, silent);
}

void FrameServiceHost::setRestartTime(const QDateTime& wallClock, bool inUse)
{
    m_frame.activity().sendRoutine().SetRestartTime(wallClock, inUse);
}

void FrameServiceHost::startRepeatSend(int period_s)
{
    constexpr qint64 kMillisecondsPerSecond = 1000;
    sendRepeatedScreen();
    // A period of about 25 days or more would not fit the timer's interval.
    const qint64 interval_ms =
        std::clamp<qint64>(period_s * kMillisecondsPerSecond, kMillisecondsPerSecond, INT_MAX);
    m_repeatSend.start(int(interval_ms));
}

void FrameServiceHost::sendRepeatedScreen()
{
    // A refusal's message box runs an event loop in which this timer keeps firing: one box at a
    // time, not one more every period.
    if (m_repeatSendRunning)
        return;
    const QScopedValueRollback running(m_repeatSendRunning, true);
    m_frame.activity().sendRoutine().SendFile(deviceop::kSendScreen);
}

void FrameServiceHost::beginUntimedOperation()
{
    // The dialect value outside 0..3 tells the frame's reply handlers that no frame of theirs runs.
    constexpr int kNoSendRoutineDialect = 10000;
    m_frame.activity().BeginDeviceOperation(kNoSendRoutineDialect, nullptr, false, 0);
}

void FrameServiceHost::endDeviceOperation()
{
    m_frame.activity().EndDeviceOperation();
}

void FrameServiceHost::endOperationOwnedBy(const QObject* window)
{
    for (const QObject* owner = m_frame.activity().operation().owner(); owner;
         owner = owner->parent()) {
        if (owner == window) {
            m_frame.activity().sendRoutine().StopTransferOf(window);
            m_frame.activity().EndDeviceOperation();
            return;
        }
    }
}

void FrameServiceHost::passReplyToFrame(const WindowMessage& message)
{
    m_frame.messageWindow().dispatchMessage(message);
}

void FrameServiceHost::holdNetworkPolling()
{
    m_frame.activity().HoldPolling();
}

void FrameServiceHost::releaseNetworkPolling()
{
    m_frame.activity().SetSearching(false);
    m_frame.activity().ResumePolling();
}

void FrameServiceHost::markSearchRunning()
{
    m_frame.activity().SetSearching(true);
    m_frame.messageWindow().KillTimer(ControllerActivity::kNetworkPollTimer);
}

void FrameServiceHost::setWaitingWindow(QObject* window)
{
    m_frame.activity().SetWaitingWindow(window);
    m_waitingWindow = window;
}

void FrameServiceHost::forgetWaitingWindow(const QObject* window)
{
    if (m_waitingWindow != window)
        return;
    m_frame.activity().SetWaitingWindow(nullptr);
    m_waitingWindow = nullptr;
}

WindowHandle FrameServiceHost::logWindow()
{
    return m_frame.logPane();
}

void FrameServiceHost::addLogLine(const QString& text)
{
    m_frame.logPane()->AddLogLine(text, kLogBlack);
}

QString FrameServiceHost::timePrefix()
{
    return operationTimePrefix();
}

void FrameServiceHost::connectionChanged()
{
    // The pane shows the selection anew; what its editor holds goes into the object first.
    m_frame.propertyPane()->StoreEditorIntoRegion(m_frame.selectedItem());
    m_frame.UpdateConnectionStatus(m_frame.selectedItem(), true);
}

ServiceWindows::ServiceWindows(CommandFrame& frame)
    : m_frame(frame)
    , m_host(std::make_unique<FrameServiceHost>(frame, desktopPrompts()))
{
    // Status pane 0 is a plain label: its double click reaches the status bar.
    frame.frameWindow().statusBar()->installEventFilter(this);
}

ServiceWindows::~ServiceWindows()
{
    // The window borrows the host, which goes with this object.
    delete m_multiSend;
}

void ServiceWindows::CloseForQuit()
{
    m_host->stopRepeatSend();
    // A send that runs ends here, while the frame's device operation still exists.
    delete m_multiSend;
}

void ServiceWindows::ShowCommSettings()
{
    CConnectionSheet sheet(*m_host, &m_frame.frameWindow());
    sheet.exec();
}

void ServiceWindows::ShowIpTools(bool withCardPage)
{
    CIpToolSheet sheet(*m_host, withCardPage, &m_frame.frameWindow());
    sheet.exec();
}

void ServiceWindows::ShowTimeSettings()
{
    CClockDialog dialog(*m_host, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowBrightness()
{
    // The dialog edits the selected screen's record: without one there is nothing to edit.
    CScreen* screen = m_host->selectedScreen();
    if (!screen) {
        m_host->prompts().Tell(&m_frame.frameWindow(), languageKey(u"PleaseSelectAFile"));
        return;
    }
    CBrightnessDialog dialog(*m_host, *screen, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowTimedSwitch()
{
    CScreen* screen = m_host->selectedScreen();
    if (!screen) {
        m_host->prompts().Tell(&m_frame.frameWindow(), languageKey(u"PleaseSelectAFile"));
        return;
    }
    CPowerScheduleDialog dialog(*m_host, *screen, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowScreenTest()
{
    CDisplayPatternsDialog dialog(*m_host, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowTimedRestart()
{
    CRestartTimeDialog dialog(*m_host, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowFirmware()
{
    CFirmwareDialog dialog(*m_host, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowCommTest()
{
    CLinkTestDialog dialog(&m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowFindScreens()
{
    CControllerSearchDialog dialog(*m_host, &m_frame.frameWindow());
    dialog.exec();
}

void ServiceWindows::ShowMultiSend()
{
    if (!m_multiSend) {
        m_multiSend = new CMultiSendDialog(*m_host, &m_frame.frameWindow());
        m_multiSend->setWindowFlag(Qt::Window);
        m_multiSend->adjustSize();
        m_multiSend->move(centreOver(&m_frame.frameWindow()) - m_multiSend->rect().center());
    }
    m_multiSend->show();
    m_multiSend->raise();
}

bool ServiceWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QWidget* connectionPane = m_frame.statusPane(0);
        const auto* click = static_cast<QMouseEvent*>(event);
        if (connectionPane && connectionPane->geometry().contains(click->position().toPoint())) {
            ShowCommSettings();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
