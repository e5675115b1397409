#pragma once

// What the communication tests share: the controller simulator as a process of its own, a window
// that records the library's messages, and a driver that sends a frame queue the way the main
// frame does (a chained transfer: the library sends each next frame once the one before was
// accepted).

#include "comm/comm_config.h"
#include "comm/comm_library.h"
#include "platform/threads/window_message.h"

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class SimulatorProcess
{
public:
    // Starts the simulator with one controller per settings text (see controller-sim --help)
    // and waits until it is ready, or has ended without being ready.
    explicit SimulatorProcess(const QStringList& controllers, const QStringList& options = {});
    ~SimulatorProcess();

    bool ready() const { return m_ready; }
    // "127.0.0.1:PORT" of a network or Wi-Fi controller, the path of a serial one.
    QString place(int controller) const { return m_places.value(controller); }
    std::uint16_t port(int controller) const;
    QString outputFolder() const { return m_output.path(); }
    // Loopback-only settings that reach these controllers, with frequent resends.
    CommConfig commConfig() const;

    // The lines the simulator reported so far, after reading what it wrote.
    QStringList lines();
    int countLines(const QString& prefix);
    bool waitForLine(const QString& prefix, int timeout_ms = 5000);
    // A command on the simulator's standard input; true once the simulator has applied it, so
    // that the requests sent after it meet it.
    [[nodiscard]] bool command(const QString& line, int timeout_ms = 10000);
    // Closes the simulator's input and waits until it has ended, with everything it was still
    // writing written; false when it does not end within the time (-1: however long it takes).
    bool finish(int timeout_ms = -1);
    // Stops the simulator where it is (it reads and answers nothing), or lets it go on.
    void freeze(bool frozen);
    // The bytes of the `number`-th file of `kind` ("image", "firmware") that controller
    // `controller` saved, once the simulator says it has; empty when it does not within 5 s.
    QByteArray savedFile(int controller, const QString& kind, int number = 1);

private:
    QTemporaryDir m_output;
    QProcess m_process;
    QStringList m_lines;
    QByteArray m_partial;
    QMap<int, QString> m_places;
    CommConfig m_config;
    bool m_ready = false;
};

// Records every message posted to it.
class MessageRecorder : public QObject, public MessageWindow
{
public:
    MessageRecorder();

    std::vector<WindowMessage> messages;
    // Called for each message after it was recorded.
    std::function<void(const WindowMessage&)> onMessage;

    std::vector<WindowMessage> withId(MessageId id) const;
    bool waitForCount(MessageId id, std::size_t count, int timeout_ms = 5000);
    // "id:wParam:lParam" of each message in arrival order (hexadecimal), for a failure's report.
    std::string describe() const;

protected:
    LRESULT defaultMessage(const WindowMessage& message) override;
};

// A frame queue sent through CCommLibrary as the program sends a transfer: the first frame with the
// rest chained behind it, so that the library sends each next frame once the reply accepted the
// one before. Stops (and cancels the chain) at the first reply that does not accept.
struct TransferRun
{
    std::vector<std::pair<int, int>> replies; // (kind, result) in arrival order
    bool finished = false;                    // every frame was answered and accepted
};
TransferRun runTransfer(CCommLibrary& comm, PacketType packet, const QList<QByteArray>& frames,
                        bool firmware, int timeout_ms = 60000);

// A packet of `dialect` carrying `frame`, answered to `window`: dialect 0 goes to the first serial
// port, dialect 1 to the simulator's `controller`, dialects 2 and 3 where the library sends them.
PacketType packetFor(SimulatorProcess& simulator, int dialect, const QByteArray& frame,
                     WindowHandle window, int controller = 1);

// One simulated controller, started from its settings text, and a library that talks to it in
// `dialect`, waiting for each answer.
class SimulatedController
{
public:
    SimulatedController(int dialect, const QString& controller);

    // The result code of the controller's answer to `frame`; -1 when none came.
    int send(const QByteArray& frame);
    // The read-back message (WM_DEVICE_DATA) answering `frame`; nullopt when none came.
    std::optional<WindowMessage> readData(const QByteArray& frame);

    int dialect;
    SimulatorProcess simulator;
    CCommLibrary comm;
    MessageRecorder window;
};

// Whether this process's end of the serial line at `path` (the port the library opened) takes no
// more bytes: the line holds all it can of what the controller has not read yet.
bool serialLineFull(const QString& path);

// The result code by which the controllers of `dialect`'s family accept a frame.
int acceptedResult(int dialect);

// Bytes that look like a screen image: `size` bytes of a fixed pseudo-random pattern.
QByteArray patternBytes(int size, std::uint32_t seed = 7);

// A project file sent by `lxtool send` to a network simulator started for it, beside what
// `lxtool image` compiles from the same file with the same image id. `problem` says what failed
// (empty when both ran); the files go into `folder`.
struct LxtoolDelivery
{
    QByteArray received; // the image the simulated controller saved
    QByteArray compiled; // lxtool's image of the project
    QString problem;
};
LxtoolDelivery sendAndCompileWithLxtool(const QString& project, const QString& folder,
                                        quint16 imageId);

} // namespace testsupport
