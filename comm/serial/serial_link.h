#pragma once

// The serial side of the library: the search of the serial ports, the ports on which controllers
// were found (kept open), their requests and resends, and the check that they are still there.
// Lives on the library's serial thread (comm/link_thread.h); every call below runs there, except
// dropped(), which any thread may read.
//
// What comes back on a line is taken as the answer to what was asked on that line only: a reply
// with the link sequence number of a request sent on that port and the request's code, block
// number and transfer identifier; a search answer with the number of the last search sent on it
// and a description a controller could give. The rest is dropped and counted.

#include "comm/comm_config.h"
#include "comm/comm_diagnostics.h"
#include "comm/frames/controller_description.h"
#include "comm/frames/link_frame.h"
#include "comm/frames/link_stream_reader.h"
#include "comm/requests/pending_requests.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class SerialLink : public QObject
{
public:
    // `mainWindow` receives WM_PORT_DEVICE_LOST.
    SerialLink(const CommConfig& config, const std::atomic<WindowHandle>& mainWindow);
    ~SerialLink() override;

    // (Re)starts the search of every port; its device events go to `window`.
    void startSearch(WindowHandle window);
    // While paused, found controllers are not checked.
    void setPaused(bool paused);
    // Sends a dialect 0 request to the port it names and waits for its answer.
    void send(OutgoingRequest request);
    const DropCounters& dropped() const { return m_dropped; }

private:
    struct PortName
    {
        int number = 0;
        QString name;
    };
    struct Connection
    {
        int number = 0;
        QString name;
        QSerialPort* port = nullptr; // owned by the link; deleted later, never inside its signal
        LinkStreamReader reader;
        bool found = false;                          // a controller answered on it
        std::optional<std::uint32_t> searchSequence; // the number of the last search sent on it
        bool checkPending = false;
        int missedChecks = 0;
    };

    std::vector<PortName> portNames() const;
    Connection* connection(int number);
    Connection* openPort(const PortName& name, QSerialPort::SerialPortError* error);
    void closePort(int number);
    void lose(int number);
    void readPort(int number);
    void handleFrame(Connection& connection, const LinkFrame& frame);
    void handleReply(Connection& connection, const LinkFrame& frame);
    void handleSearchAnswer(Connection& connection, const LinkFrame& frame);
    std::uint32_t unusedSequence() const;
    void writeFrame(Connection& connection, const QByteArray& wire);
    void sendSearch(Connection& connection);

    void searchNextPort();
    void searchNextRate();
    void searchFoundController(Connection& connection, const ControllerDescription& description);
    void endPortSearch(bool keepOpen);

    void checkControllers();
    void resendDue();

    CommConfig m_config;
    const std::atomic<WindowHandle>& m_mainWindow;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    PendingRequests<int> m_pending; // by port number
    DropCounters m_dropped;
    QTimer m_resendTimer;
    QTimer m_checkTimer;
    bool m_paused = false;

    // The running search.
    WindowHandle m_searchWindow = nullptr;
    bool m_searching = false;
    std::vector<PortName> m_searchPorts;
    std::size_t m_searchPort = 0;
    int m_searchRate = 0;
    QTimer m_answerTimer;
};
