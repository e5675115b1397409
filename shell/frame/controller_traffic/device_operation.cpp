#include "shell/frame/controller_traffic/device_operation.h"

#include "comm/comm_library.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/reply_texts.h"

namespace {

// The library's pause and resume only tune its own background checks; an operation goes on
// without them rather than leave the frame half busy.
template<class Call> void ignoringFailure(Call call)
{
    try {
        call();
    } catch (...) {
    }
}

} // namespace

DeviceOperation::DeviceOperation(CCommLibrary& comm, MessageWindow& timers,
                                 std::function<void(const QString&)> showText,
                                 std::function<void()> beginning)
    : m_comm(comm)
    , m_timers(timers)
    , m_showText(std::move(showText))
    , m_beginning(std::move(beginning))
{}

void DeviceOperation::Begin(int dialect, QObject* owner, bool armTimeout, unsigned timeout_ms)
{
    if (m_beginning)
        m_beginning();
    m_dialect = dialect;
    m_owner = owner;
    m_busy = true;
    m_timers.KillTimer(kPollTimer);
    if (armTimeout && !m_closing) {
        m_timers.SetTimer(kTimeoutTimer, int(timeout_ms));
        m_showText(operationTimePrefix() + languageText(u"SendingData"));
    }
    // The library must not talk to the controllers on its own while they answer us. Called last
    // so that a failure leaves the operation complete, its time-out armed. Still paused when the
    // operation before has just ended.
    if (m_resumePending)
        m_resumePending = false;
    else
        ignoringFailure([this] { m_comm.PauseNetworkThread(); });
}

void DeviceOperation::End()
{
    m_owner = nullptr;
    m_dialect = kNoDialect;
    m_busy = false;
    if (!m_closing)
        m_timers.SetTimer(kPollTimer, kPoll_ms);
    m_timers.KillTimer(kTimeoutTimer);
    m_showText(QString());
    if (m_deferrals > 0)
        m_resumePending = true;
    else
        resumeLibrary();
}

void DeviceOperation::resumeLibrary()
{
    m_resumePending = false;
    ignoringFailure([this] { m_comm.StartNetworkThread(); });
}

DeviceOperation::ResumeDeferral::ResumeDeferral(DeviceOperation& operation)
    : m_operation(operation)
{
    ++m_operation.m_deferrals;
}

DeviceOperation::ResumeDeferral::~ResumeDeferral()
{
    if (--m_operation.m_deferrals == 0 && m_operation.m_resumePending && !m_operation.m_busy)
        m_operation.resumeLibrary();
}

void DeviceOperation::Close()
{
    m_closing = true;
    m_timers.KillTimer(kPollTimer);
    m_timers.KillTimer(kTimeoutTimer);
}

QString DeviceOperation::PostTimeout() const
{
    const MessageId reply = replyMessageForDialect(m_dialect);
    if (reply == 0)
        return {};
    postMessage(m_owner, reply, ReplyTimeoutCode, 0);
    return DescribeReplyCode(int(ReplyTimeoutCode), 0).text;
}
