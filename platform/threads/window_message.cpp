#include "platform/threads/window_message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimerEvent>

#include <future>
#include <mutex>

namespace {

const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kSentMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent : public QEvent
{
public:
    explicit PostedMessageEvent(WindowMessage message)
        : QEvent(kPostedMessageEvent)
        , message(std::move(message))
    {}
    WindowMessage message;
};

// Carries a message from another thread; the sender waits on the promise. When the receiver is
// destroyed before the event is delivered, Qt deletes the event and the sender gets 0.
class SentMessageEvent : public QEvent
{
public:
    explicit SentMessageEvent(WindowMessage message)
        : QEvent(kSentMessageEvent)
        , message(std::move(message))
    {}
    ~SentMessageEvent() override
    {
        if (!answered)
            result.set_value(0);
    }
    void answer(LRESULT value)
    {
        answered = true;
        result.set_value(value);
    }
    WindowMessage message;
    std::promise<LRESULT> result;
    bool answered = false;
};

// Live message windows by their handle. postMessage queues an event while it holds the lock, and
// a window leaves the registry before its receiver is deleted, so no event is ever queued for a
// receiver that is gone.
std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct RegisteredWindow
{
    MessageWindow* window;
    QObject* receiver;
};

std::unordered_map<QObject*, RegisteredWindow>& registry()
{
    static std::unordered_map<QObject*, RegisteredWindow> windows;
    return windows;
}

// A posted event reaches the window's thread through the locks of Qt's event queue, which a
// ThreadSanitizer build cannot see inside the uninstrumented Qt library: the hand-over is marked
// here so that the message the event carries is not reported as a race.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
void markHandedOver(QEvent* event)
{
    __tsan_release(event);
}
void markTakenOver(QEvent* event)
{
    __tsan_acquire(event);
}
#else
void markHandedOver(QEvent*) {}
void markTakenOver(QEvent*) {}
#endif

} // namespace

class MessageWindow::Receiver : public QObject
{
public:
    explicit Receiver(MessageWindow* owner)
        : m_owner(owner)
    {}

    bool event(QEvent* event) override
    {
        if (event->type() == kPostedMessageEvent || event->type() == kSentMessageEvent)
            markTakenOver(event);
        if (event->type() == kPostedMessageEvent) {
            m_owner->dispatchMessage(static_cast<PostedMessageEvent*>(event)->message);
            return true;
        }
        if (event->type() == kSentMessageEvent) {
            auto* sent = static_cast<SentMessageEvent*>(event);
            sent->answer(m_owner->dispatchMessage(sent->message));
            return true;
        }
        return QObject::event(event);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        for (const auto& [id, qtId] : m_owner->m_qtTimerById) {
            if (qtId == event->timerId()) {
                m_owner->OnTimer(id);
                return;
            }
        }
    }

private:
    MessageWindow* m_owner;
};

MessageWindow::MessageWindow(QObject* self)
    : m_self(self)
    , m_receiver(std::make_unique<Receiver>(this))
{
    if (self)
        m_receiver->moveToThread(self->thread());
    std::lock_guard lock(registryMutex());
    registry()[m_self] = RegisteredWindow{this, m_receiver.get()};
}

MessageWindow::~MessageWindow()
{
    {
        std::lock_guard lock(registryMutex());
        registry().erase(m_self);
    }
    // Deleting the receiver discards the events still queued for it.
    m_receiver.reset();
}

void MessageWindow::onMessage(MessageId id, Handler handler)
{
    m_handlers[id] = std::move(handler);
}

LRESULT MessageWindow::dispatchMessage(const WindowMessage& message)
{
    auto handler = m_handlers.find(message.id);
    if (handler == m_handlers.end())
        return defaultMessage(message);
    return handler->second(message);
}

void MessageWindow::SetTimer(int id, int interval_ms)
{
    KillTimer(id);
    const int qtId = m_receiver->startTimer(interval_ms);
    if (qtId != 0)
        m_qtTimerById[id] = qtId;
}

void MessageWindow::KillTimer(int id)
{
    auto timer = m_qtTimerById.find(id);
    if (timer == m_qtTimerById.end())
        return;
    m_receiver->killTimer(timer->second);
    m_qtTimerById.erase(timer);
}

bool MessageWindow::hasTimer(int id) const
{
    return m_qtTimerById.count(id) != 0;
}

void MessageWindow::OnTimer(int) {}

LRESULT MessageWindow::defaultMessage(const WindowMessage&)
{
    return 0;
}

bool postMessage(WindowHandle target, MessageId id, WPARAM wParam, LPARAM lParam, std::any payload)
{
    std::lock_guard lock(registryMutex());
    auto window = registry().find(target);
    if (window == registry().end())
        return false;
    auto* event = new PostedMessageEvent(WindowMessage{id, wParam, lParam, std::move(payload)});
    markHandedOver(event);
    QCoreApplication::postEvent(window->second.receiver, event);
    return true;
}

LRESULT sendMessage(WindowHandle target, MessageId id, WPARAM wParam, LPARAM lParam,
                    std::any payload)
{
    WindowMessage message{id, wParam, lParam, std::move(payload)};
    std::future<LRESULT> answer;
    {
        std::unique_lock lock(registryMutex());
        auto window = registry().find(target);
        if (window == registry().end())
            return 0;
        const RegisteredWindow registered = window->second;
        if (registered.receiver->thread() == QThread::currentThread()) {
            lock.unlock();
            // Same thread: the window cannot go away between the lookup and this call.
            return registered.window->dispatchMessage(message);
        }
        auto* event = new SentMessageEvent(std::move(message));
        answer = event->result.get_future();
        markHandedOver(event);
        QCoreApplication::postEvent(registered.receiver, event);
    }
    return answer.get();
}

bool isMessageWindow(WindowHandle target)
{
    std::lock_guard lock(registryMutex());
    return registry().count(target) != 0;
}
