#include "params/scan_mode/scan_search.h"

#include "controls/user_prompts.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/params_host.h"
#include "params/wizard/params_send.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kMillisecondsPerSecond = 1000;
// The first mode follows the controller's answer to the begin at once.
constexpr int kFirstStep_ms = 1;
// The command codes the two reply families repeat for a control command.
constexpr WPARAM kControlAnsweredFirstFamily = 0xA4;
constexpr WPARAM kControlAnsweredSecondFamily = 0x13;

bool answersControlCommand(const WindowMessage& reply)
{
    return (reply.id == WM_DEVICE_REPLY && reply.wParam == kControlAnsweredFirstFamily) ||
           (reply.id == WM_DEVICE_REPLY2 && reply.wParam == kControlAnsweredSecondFamily);
}

} // namespace

ScanSearch::ScanSearch(ParamsHost& host, ScreenInfo& params, int scanModeCount,
                       QObject* replyWindow)
    : m_host(host)
    , m_params(params)
    , m_replyWindow(replyWindow)
    , m_scanModeCount(scanModeCount)
{
    m_stepTimer.callOnTimeout([this] { OnStepTimer(); });
}

QString ScanSearch::beginTextKey() const
{
    return m_searching && !m_searchPaused ? languageKey(u"Pause") : languageKey(u"Begin");
}

std::optional<int> ScanSearch::armedStep_ms() const
{
    if (!m_stepTimer.isActive())
        return std::nullopt;
    return m_stepTimer.interval();
}

void ScanSearch::OnBegin()
{
    const QString refusal = begunRefusal();
    if (!refusal.isEmpty()) {
        m_host.prompts().Tell(qobject_cast<QWidget*>(m_replyWindow.data()), refusal);
        return;
    }
    if (m_searching) {
        m_searchPaused = !m_searchPaused;
        if (!m_searchPaused)
            send(ControlScanMode(m_searchIndex));
        notify();
        return;
    }
    if (m_scanModeCount < 1 || !send(ControlScanSearchBegin))
        return;
    m_firstStep = true;
    m_searching = true;
    m_searchPaused = false;
    m_searchIndex = 0;
    notify();
}

void ScanSearch::OnStop()
{
    m_searching = false;
    finish();
    send(ControlScanSearchEnd);
    notify();
}

void ScanSearch::OnAutoSearchCleared()
{
    if (m_searching)
        OnStop();
}

void ScanSearch::OnPrevScan()
{
    if (m_searching || m_scanModeCount < 1)
        return;
    int mode = m_params.scanMode - 1;
    if (mode < 0 || mode >= m_scanModeCount)
        mode = m_scanModeCount - 1;
    showMode(mode);
    send(ControlScanMode(mode));
    notify();
}

void ScanSearch::OnNextScan()
{
    if (m_searching || m_scanModeCount < 1)
        return;
    int mode = m_params.scanMode + 1;
    if (mode < 0 || mode >= m_scanModeCount)
        mode = 0;
    showMode(mode);
    send(ControlScanMode(mode));
    notify();
}

void ScanSearch::OnIntervalChosen(int entry)
{
    if (entry >= 0)
        m_interval_ms = (entry + 1) * kMillisecondsPerSecond;
}

void ScanSearch::setInterval_ms(int interval_ms)
{
    m_interval_ms = std::max(0, interval_ms);
}

void ScanSearch::OnOperationReply(const WindowMessage& reply)
{
    m_statusText = m_host.replyText(reply);
    // The main frame ended the operation whose time-out it reports; a command may have begun the
    // next one since.
    if (reply.wParam != ReplyTimeoutCode)
        m_host.endDeviceOperation();
    if (answersControlCommand(reply) && m_searching && !m_searchPaused) {
        m_stepTimer.start(m_firstStep ? kFirstStep_ms : m_interval_ms);
        m_firstStep = false;
    }
    notify();
}

void ScanSearch::OnStepTimer()
{
    // The step waits while an operation runs; the timer keeps running.
    if (m_host.busy())
        return;
    m_stepTimer.stop();
    if (!m_searching || m_searchPaused)
        return;
    const int mode = m_searchIndex;
    showMode(mode);
    m_highlightedMode = mode;
    if (!send(ControlScanMode(mode))) {
        // The controller cannot be reached: nothing would answer, so the search ends here.
        m_searching = false;
        finish();
    } else if (++m_searchIndex >= m_scanModeCount) {
        m_searchIndex = m_scanModeCount - 1;
        m_searching = false;
        finish();
        send(ControlScanSearchEnd);
    }
    notify();
}

void ScanSearch::showMode(int mode)
{
    m_params.scanMode = mode;
    m_searchIndex = mode;
}

void ScanSearch::finish()
{
    m_stepTimer.stop();
    m_highlightedMode = -1;
}

bool ScanSearch::send(std::uint8_t code)
{
    const ParamsSendResult result = m_host.sendParameterCommand(m_replyWindow.data(), code);
    if (result.reasonKey.isEmpty())
        return true;
    m_host.prompts().Tell(qobject_cast<QWidget*>(m_replyWindow.data()), result.reasonKey);
    return false;
}

QString ScanSearch::begunRefusal() const
{
    return ControllerRefusal(m_host);
}

void ScanSearch::notify()
{
    if (changed)
        changed();
}
