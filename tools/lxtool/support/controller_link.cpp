#include "tools/lxtool/support/controller_link.h"

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/project_screen.h"

#include "comm/comm_library.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "protocol/command_frame.h"

#include <climits>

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

std::vector<CSerialDevice> searchSerialPorts(CCommLibrary& comm, Receiver& receiver)
{
    std::vector<CSerialDevice> found;
    receiver.onMessage = [&found](const WindowMessage& message) {
        if (message.id != WM_DEVICE_EVENT)
            return false;
        const auto* device = std::any_cast<CSerialDevice>(&message.payload);
        if (message.wParam == DeviceEventPortCardFound && device && !device->wifi)
            found.push_back(*device);
        return message.wParam == DeviceEventPortSearchEnded;
    };
    comm.BeginPortThread(&receiver);
    if (!receiver.wait(kSerialSearchTimeout_ms))
        err() << "lxtool: the serial search did not end in time" << Qt::endl;
    return found;
}

std::optional<CommConfig> readCommConfigOption(const QString& path)
{
    if (path.isEmpty()) {
        err() << "lxtool: --comm-config names no file" << Qt::endl;
        return std::nullopt;
    }
    FileReadFault fault = FileReadFault::None;
    const CommConfig config = loadCommConfig(path, &fault);
    if (fault != FileReadFault::None) {
        fileNotRead(QStringLiteral("--comm-config ") + path, fault);
        return std::nullopt;
    }
    return config;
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

ControllerLink::ControllerLink() = default;
ControllerLink::~ControllerLink() = default;

PacketType ControllerLink::packet(const QByteArray& frame)
{
    PacketType packet;
    packet.data = frame;
    packet.kind = target.dialect;
    packet.device = target.device;
    packet.address = target.address;
    packet.replyWindow = &receiver;
    return packet;
}

int openControllerLink(ControllerLink& link, const ParsedArguments& parsed)
{
    const std::optional<CommConfig> config =
        readCommConfigOption(parsed.options.value(QStringLiteral("comm-config")));
    if (!config)
        return 2;
    const std::optional<qint64> index =
        numberOption(parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    if (!index)
        return 2;
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    link.screenIndex = int(*index);
    link.screen = openProjectScreen(link.doc, parsed.positional.first(), link.screenIndex);
    if (!link.screen)
        return 1;
    link.comm = std::make_unique<CCommLibrary>(*config);
    link.comm->SetMainWnd(&link.receiver);
    link.target = FindScreenTarget(*link.screen, {});
    // A serial screen reaches the controller the serial search finds, as in the program.
    if (link.target.dialect == DialectSerial) {
        link.ports = searchSerialPorts(*link.comm, link.receiver);
        link.target = FindScreenTarget(*link.screen, link.ports);
    }
    if (!link.target.reachable()) {
        err() << "lxtool: " << languageText(link.target.refusalKey) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace lxtool
