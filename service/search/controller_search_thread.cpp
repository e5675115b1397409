#include "service/search/controller_search_thread.h"

ControllerSearchThread::ControllerSearchThread(SendReadBacks send, WindowHandle dialog,
                                               MessageId sentMessage)
    : m_thread([send = std::move(send), dialog, sentMessage](ThreadQueue& queue) {
        const std::optional<ThreadMessage> released = queue.getMessage();
        if (!released)
            return;
        send(std::any_cast<std::vector<int>>(released->payload));
        postMessage(dialog, sentMessage);
    })
{}

ControllerSearchThread::~ControllerSearchThread()
{
    release({});
    waitForEnd(kEndWait_ms);
}

void ControllerSearchThread::start()
{
    m_thread.start();
}

void ControllerSearchThread::release(const std::vector<int>& serialPorts)
{
    if (m_released)
        return;
    m_released = true;
    m_thread.postThreadMessage(kReleased, 0, 0, serialPorts);
}

bool ControllerSearchThread::waitForEnd(int timeout_ms)
{
    return m_thread.join(timeout_ms);
}
