#pragma once

// What the commands that talk to a controller through the communication library share: a window
// that takes the library's messages and runs the event loop until the caller has what it waits
// for, the serial search, and the reply texts. Meant to run beside controller-sim on loopback.

#include "comm/comm_config.h"
#include "comm/device_records.h"
#include "model/project/project_document.h"
#include "platform/threads/window_message.h"
#include "protocol/packet_type.h"
#include "service/reply_texts.h"
#include "service/screen_target.h"

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCommLibrary;

namespace lxtool {

// As long as the program waits for a controller's answer.
constexpr int kFrameTimeout_ms = 10000;

// Receives the library's messages and runs the loop until the caller has what it waits for.
class Receiver : public QObject, public MessageWindow
{
public:
    Receiver();

    std::function<bool(const WindowMessage&)> onMessage; // true: stop waiting

    // Runs until onMessage says so (or stop() is called); false when `timeout_ms` passed first.
    bool wait(int timeout_ms);
    void restartTimeout() { m_timer.start(); }
    void stop() { m_loop.quit(); }

protected:
    LRESULT defaultMessage(const WindowMessage& message) override;

private:
    QEventLoop m_loop;
    QTimer m_timer;
    bool m_timedOut = false;
};

// The controllers the library's serial search finds.
std::vector<CSerialDevice> searchSerialPorts(CCommLibrary& comm, Receiver& receiver);

// The communication settings of the file that --comm-config names at `path`: nullopt, after a
// message that names the path and why, when it names none or the file cannot be read, since the
// library's defaults would search the whole network.
std::optional<CommConfig> readCommConfigOption(const QString& path);

// A controller's reply in the reply family of `dialect`, as the program shows it.
ReplyText describeReply(int dialect, int kind, int result);
QString replyText(int dialect, int kind, int result);

// A screen of a project file and the way to its controller.
struct ControllerLink
{
    ControllerLink();
    ~ControllerLink();

    CProjectDocument doc;
    CScreen* screen = nullptr;
    int screenIndex = 0;
    std::unique_ptr<CCommLibrary> comm;
    Receiver receiver;
    std::vector<CSerialDevice> ports; // the controllers the serial search found
    ScreenTarget target;

    // `frame` to the screen's controller, answered to the receiver.
    PacketType packet(const QByteArray& frame);
};

struct ParsedArguments;

// Opens screen --screen of the project file, starts the library on --comm-config and finds the
// screen's controller as the program does. 0 when the link stands, else the exit code.
int openControllerLink(ControllerLink& link, const ParsedArguments& parsed);

} // namespace lxtool
