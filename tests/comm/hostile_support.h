#pragma once

// Hosts that are not the controller, for the tests of what the library takes from whom: a host
// on another loopback address or port that sends link frames of its own making, a relay that
// stands where the library thinks a controller is and passes everything on (and lets a test
// slip its own frames in beside), a device on a pseudo-terminal that the test plays itself, and
// a catcher of the library's log lines.

#include "comm/frames/controller_description.h"
#include "comm/frames/frame_reader.h"
#include "comm/frames/link_frame.h"
#include "comm/frames/link_stream_reader.h"
#include "comm/network/endpoint.h"
#include "platform/processes/pseudo_terminal.h"

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QUdpSocket>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

// A UDP socket of the test's thread at an address of its own (127.0.0.2 unless told), any port.
class LoopbackHost : public QObject
{
public:
    explicit LoopbackHost(const QString& address = QStringLiteral("127.0.0.2"));

    bool bound() const { return m_socket.state() == QAbstractSocket::BoundState; }
    Endpoint endpoint() const;
    // "a.b.c.d:port", as the library's settings and packets name a place.
    QString place() const;

    // Each link frame that arrives, with its sender, after it was kept in `received`.
    std::function<void(const LinkFrame& frame, const Endpoint& from)> onFrame;
    std::vector<LinkFrame> received;
    int receivedOfType(LinkType type) const;
    // Who sent the last frame that arrived (the library, once it sent one).
    const Endpoint& lastSender() const { return m_lastSender; }

    void send(const LinkFrame& frame, const Endpoint& to);

private:
    void read();

    QUdpSocket m_socket;
    Endpoint m_lastSender;
};

// A relay at 127.0.0.1 between the library and one simulated controller: the library reaches
// the controller at the relay's place and hears it from there. Requests and searches from the
// library pass `beforeForward` first, which may send frames of its own from the relay's place.
class Relay
{
public:
    explicit Relay(const Endpoint& controller);

    QString place() const { return m_host.place(); }
    // Where the library's frames come from; known once one arrived.
    const Endpoint& library() const { return m_library; }
    // The link sequence numbers of the requests and searches passed on, in order.
    const std::vector<std::uint32_t>& requestNumbers() const { return m_requestNumbers; }
    const std::vector<std::uint32_t>& searchNumbers() const { return m_searchNumbers; }

    std::function<void(const LinkFrame& frame)> beforeForward;
    // Sends `frame` to the library from the relay's place, as the controller's own would come.
    void toLibrary(const LinkFrame& frame) { m_host.send(frame, m_library); }

private:
    LoopbackHost m_host{QStringLiteral("127.0.0.1")};
    Endpoint m_controller;
    Endpoint m_library;
    std::vector<std::uint32_t> m_requestNumbers;
    std::vector<std::uint32_t> m_searchNumbers;
};

// The reply a controller gives to `request` (a request link frame) with `result`, after
// `change` altered its fields, under link sequence number `sequence`.
LinkFrame replyTo(const LinkFrame& request, int result, std::uint32_t sequence,
                  const std::function<void(FrameFields&)>& change = {});

// A search answer to `search` (a search link frame, or the program's search request) carrying
// `description`.
LinkFrame searchAnswerTo(const LinkFrame& search, const ControllerDescription& description);

// A valid description of a controller of the model table, claiming `ip`.
ControllerDescription plausibleDescription(const std::array<std::uint8_t, 4>& ip);

// A serial device the test plays itself: the controller end of a pseudo-terminal, whose other
// end the library opens as a serial port.
class PtyDevice
{
public:
    PtyDevice() { m_line.open(); }

    bool open() const { return m_line.isOpen(); }
    QString path() const { return m_line.path(); }
    // The link frames the library wrote so far.
    std::vector<LinkFrame> frames();
    void write(const LinkFrame& frame);

private:
    PseudoTerminal m_line;
    LinkStreamReader m_reader;
    std::vector<LinkFrame> m_frames;
};

// Keeps every line the library logs (from any thread) while it exists.
class LogCatcher
{
public:
    LogCatcher();
    ~LogCatcher();
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    QStringList lines() const;
    int countContaining(const QString& text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    static LogCatcher* s_current;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// Whether `text` holds a character that breaks a log line (C0 and C1 controls, DEL).
bool hasControlCharacter(const QString& text);

} // namespace testsupport
