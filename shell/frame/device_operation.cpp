#include "shell/frame/device_operation.h"

#include "comm/export.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "shell/frame/reply_texts.h"

DeviceOperation::DeviceOperation(CExport& comm, MessageWindow& timers,
                                 std::function<void(const QString&)> showText)
    : m_comm(comm)
    , m_timers(timers)
    , m_showText(std::move(showText))
{}

void DeviceOperation::Begin(int dialect, QObject* owner, bool armTimeout, unsigned timeout_ms)
{
    m_dialect = dialect;
    m_owner = owner;
    m_busy = true;
    // The library must not talk to the controllers on its own while they answer us.
    m_comm.PauseNetWorkThread();
    m_timers.KillTimer(kPollTimer);
    if (!armTimeout)
        return;
    m_timers.SetTimer(kTimeoutTimer, int(timeout_ms));
    m_showText(operationTimePrefix() + languageText(u"SendingData"));
}

void DeviceOperation::End()
{
    m_owner = nullptr;
    m_dialect = kNoDialect;
    m_busy = false;
    m_comm.StartNetWorkThread();
    m_timers.SetTimer(kPollTimer, kPoll_ms);
    m_timers.KillTimer(kTimeoutTimer);
    m_showText(QString());
}

QString DeviceOperation::PostTimeout() const
{
    const MessageId reply = replyMessageForDialect(m_dialect);
    if (reply == 0)
        return {};
    postMessage(m_owner, reply, ReplyTimeoutCode, 0);
    return DescribeReplyCode(int(ReplyTimeoutCode), 0).text;
}
