#include "controller_link.h"

#include "command_registry.h"

#include "comm/export.h"
#include "protocol/command_frame.h"

#include <QFile>
#include <QFileInfo>

namespace lxtool {

namespace {

// As long as the program waits for a serial search.
constexpr int kSerialSearchTimeout_ms = 60000;

} // namespace

Receiver::Receiver()
    : MessageWindow(this)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_loop, [this] {
        m_timedOut = true;
        m_loop.quit();
    });
}

bool Receiver::wait(int timeout_ms)
{
    m_timedOut = false;
    m_timer.start(timeout_ms);
    m_loop.exec();
    m_timer.stop();
    return !m_timedOut;
}

LRESULT Receiver::defaultMessage(const WindowMessage& message)
{
    if (onMessage && onMessage(message))
        m_loop.quit();
    return 0;
}

std::vector<CPortDevice> searchSerialPorts(CExport& comm, Receiver& receiver)
{
    std::vector<CPortDevice> found;
    receiver.onMessage = [&found](const WindowMessage& message) {
        if (message.id != WM_DEVICE_EVENT)
            return false;
        const auto* device = std::any_cast<CPortDevice>(&message.payload);
        if (message.wParam == DeviceEventPortCardFound && device && !device->wifi)
            found.push_back(*device);
        return message.wParam == DeviceEventPortSearchEnded;
    };
    comm.BeginPortThread(&receiver);
    if (!receiver.wait(kSerialSearchTimeout_ms))
        err() << "lxtool: the serial search did not end in time" << Qt::endl;
    return found;
}

bool isReadableFile(const QString& path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

ReplyText describeReply(int dialect, int kind, int result)
{
    return isSequencedDialect(dialect) ? DescribeReplyCode(kind, result)
                                       : DescribeReplyStatus(result, kind);
}

QString replyText(int dialect, int kind, int result)
{
    return describeReply(dialect, kind, result).text;
}

} // namespace lxtool
