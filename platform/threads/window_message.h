#pragma once

// The message layer: numbered messages between windows and threads, as the controller library,
// the plug-in editors and the preview threads exchange them.
//
// A window that receives numbered messages derives from MessageWindow and registers handlers:
//     onMessage(WM_USER + 203, &CBrightnessDialog::OnOperationReply);
// postMessage() may be called from any thread; the handler runs later on the window's thread.
// sendMessage() runs the handler at once on the window's own thread and, from another thread,
// blocks until it has run there. Never call it from a thread the window's thread may wait for.

#include <QObject>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

using WindowHandle = QObject*;
using MessageId = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr MessageId WM_USER = 0x0400;

struct WindowMessage
{
    MessageId id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // An owned copy of whatever the message carries across threads (bytes, records).
    std::any payload;
};

// Queues the message for the target window; false when the target is not a live MessageWindow.
bool postMessage(WindowHandle target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0,
                 std::any payload = {});

// Runs the target's handler and returns its result; 0 when the target is not a live
// MessageWindow or was destroyed before the handler could run.
LRESULT sendMessage(WindowHandle target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0,
                    std::any payload = {});

// True while `target` is a live MessageWindow.
bool isMessageWindow(WindowHandle target);

class MessageWindow
{
public:
    using Handler = std::function<LRESULT(const WindowMessage&)>;

    // `self` is the QObject (usually the QWidget) this mixin belongs to; its thread is the thread
    // on which handlers and timers run.
    explicit MessageWindow(QObject* self);
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    WindowHandle messageHandle() const { return m_self; }

    void onMessage(MessageId id, Handler handler);

    template<class Window> void onMessage(MessageId id, LRESULT (Window::*method)(WPARAM, LPARAM))
    {
        auto* window = static_cast<Window*>(this);
        onMessage(id, [window, method](const WindowMessage& message) {
            return (window->*method)(message.wParam, message.lParam);
        });
    }

    template<class Window>
    void onMessage(MessageId id, LRESULT (Window::*method)(const WindowMessage&))
    {
        auto* window = static_cast<Window*>(this);
        onMessage(id, [window, method](const WindowMessage& message) {
            return (window->*method)(message);
        });
    }

    // Starts (or restarts) the timer `id`; every `interval_ms` OnTimer(id) runs on the window's
    // thread. Call from the window's thread.
    void SetTimer(int id, int interval_ms);
    void KillTimer(int id);
    bool hasTimer(int id) const;

    // Runs the handler of `message` on the calling thread (which must be the window's).
    LRESULT dispatchMessage(const WindowMessage& message);

protected:
    virtual void OnTimer(int id);
    // Called for a message without a handler.
    virtual LRESULT defaultMessage(const WindowMessage& message);

private:
    class Receiver;
    friend class Receiver;

    QObject* m_self = nullptr;
    std::unique_ptr<Receiver> m_receiver;
    std::unordered_map<MessageId, Handler> m_handlers;
    std::unordered_map<int, int> m_qtTimerById;
};
