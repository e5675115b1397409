#pragma once

// ControllerSearchThread: the controller search dialog's own thread. It waits, without polling,
// until it is released (the serial search has ended, or the dialog closes), then sends the
// read-back requests with the serial ports known at that moment and posts `sentMessage` to the
// dialog, which lists the answers a while later. A dialog that is gone by then gets nothing.
//
// The thread uses only what it was given: the sender (which must outlive the thread; the dialog
// waits for the thread before it goes) and its own shared queue.

#include "platform/threads/window_message.h"
#include "platform/threads/worker_thread.h"

#include <functional>
#include <vector>

class ControllerSearchThread
{
public:
    // Sends the read-backs, given the serial controllers' ports; runs on the search thread.
    using SendReadBacks = std::function<void(const std::vector<int>& serialPorts)>;

    ControllerSearchThread(SendReadBacks send, WindowHandle dialog, MessageId sentMessage);
    // Releases a thread not yet released (with no serial port) and waits for it.
    ~ControllerSearchThread();

    void start();
    // The stop event: the thread goes on with these ports. Only the first release counts.
    void release(const std::vector<int>& serialPorts);
    // Waits up to `timeout_ms` for the thread to end; true when it has.
    bool waitForEnd(int timeout_ms);
    bool isRunning() const { return m_thread.isRunning(); }

    static constexpr int kEndWait_ms = 5000;

private:
    static constexpr MessageId kReleased = kThreadMessagePlay;

    WorkerThread m_thread;
    bool m_released = false;
};
