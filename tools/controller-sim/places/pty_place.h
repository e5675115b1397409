#pragma once

// A simulated serial controller's line: a pseudo-terminal whose other end the library opens as a
// serial port, reachable under a path of the caller's choosing. Vanishing closes the line, as an
// unplugged adapter does.

#include "tools/controller-sim/places/busy_poller.h"
#include "tools/controller-sim/places/sim_session.h"

#include "comm/frames/link_stream_reader.h"
#include "platform/processes/pseudo_terminal.h"

#include <QSocketNotifier>

#include <memory>

class PtyPlace : public QObject
{
public:
    // `busy_us`: how long it keeps looking for the next request after each one (BusyPoller).
    PtyPlace(SimController& controller, EventLog log, int busy_us);
    ~PtyPlace() override;

    // Opens the pseudo-terminal and links the controller's path to it; false with `error` set.
    bool open(QString* error);
    // The path the library opens: the controller's path, else the terminal's own name.
    QString path() const;
    void vanish();

private:
    // Reads what waits on the line and handles the frames complete in it; false when nothing
    // waited.
    bool readLine();
    void write(const QByteArray& bytes);
    void flush();
    void close();

    SimController& m_controller;
    EventLog m_log;
    PseudoTerminal m_line;
    bool m_linked = false;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    QByteArray m_unwritten;
    LinkStreamReader m_reader;
    SimSession m_session;
    BusyPoller m_busyPoller;
};
