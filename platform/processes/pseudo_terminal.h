#pragma once

// A pseudo-terminal pair that stands for a serial line: the program opens the terminal side by
// its path as a serial port, and whoever holds this plays the device on the controlling side.
// The line is raw from the start, so that nothing is echoed before the port is set up, and the
// terminal side is held open, so that the line stays up while the port is closed.

#include <QString>

class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair, non-blocking on the device side; false, with the system's reason in
    // `error` when given, when the system has none to give.
    bool open(QString* error = nullptr);
    void close();

    bool isOpen() const { return m_device >= 0; }
    // The device side's file descriptor; -1 while closed.
    int deviceFd() const { return m_device; }
    // The terminal side's path, such as "/dev/pts/3".
    const QString& path() const { return m_path; }

private:
    int m_device = -1;
    int m_heldOpen = -1;
    QString m_path;
};
