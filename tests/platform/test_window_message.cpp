#include "platform/threads/window_message.h"
#include "platform/threads/worker_thread.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr MessageId kRecordMessage = WM_USER + 203;
constexpr MessageId kDoubleMessage = WM_USER + 205;

class RecordingWindow : public QWidget, public MessageWindow
{
public:
    RecordingWindow()
        : MessageWindow(this)
    {
        onMessage(kRecordMessage, &RecordingWindow::OnRecord);
        onMessage(kDoubleMessage, [this](const WindowMessage& message) -> LRESULT {
            threads.push_back(QThread::currentThread());
            return LRESULT(message.wParam * 2);
        });
    }

    LRESULT OnRecord(WPARAM wParam, LPARAM)
    {
        received.push_back(int(wParam));
        threads.push_back(QThread::currentThread());
        return 0;
    }

    std::vector<int> received;
    std::vector<QThread*> threads;
    std::vector<int> timerTicks;

protected:
    void OnTimer(int id) override { timerTicks.push_back(id); }
};

TEST(MessageLayer, PostsFromAWorkerArriveOnTheWindowThreadInOrder)
{
    RecordingWindow window;
    WorkerThread worker([handle = window.messageHandle()](ThreadQueue&) {
        for (int i = 0; i < 100; ++i)
            postMessage(handle, kRecordMessage, WPARAM(i));
    });
    worker.start();
    ASSERT_TRUE(worker.join(5000));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return window.received.size() == 100; }));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(window.received[size_t(i)], i);
    for (QThread* thread : window.threads)
        EXPECT_EQ(thread, window.thread());
}

TEST(MessageLayer, SendFromAWorkerBlocksAndReturnsTheHandlersResult)
{
    RecordingWindow window;
    std::atomic<LRESULT> answer{-1};
    WorkerThread worker([&answer, handle = window.messageHandle()](ThreadQueue&) {
        answer = sendMessage(handle, kDoubleMessage, 21);
    });
    worker.start();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answer.load() != -1; }));
    EXPECT_EQ(answer.load(), 42);
    ASSERT_EQ(window.threads.size(), 1u);
    EXPECT_EQ(window.threads.front(), window.thread());
}

TEST(MessageLayer, SendOnTheWindowThreadRunsTheHandlerAtOnce)
{
    RecordingWindow window;
    EXPECT_EQ(sendMessage(window.messageHandle(), kDoubleMessage, 5), 10);
    EXPECT_EQ(sendMessage(window.messageHandle(), WM_USER + 999), 0); // no handler
}

TEST(MessageLayer, PayloadsTravelAsOwnedCopies)
{
    struct PayloadWindow : QWidget, MessageWindow
    {
        PayloadWindow()
            : MessageWindow(this)
        {
            onMessage(WM_USER + 205, [this](const WindowMessage& message) -> LRESULT {
                bytes = std::any_cast<QByteArray>(message.payload);
                return 0;
            });
        }
        QByteArray bytes;
    } window;
    {
        QByteArray reply("HS\x01\x02", 4);
        postMessage(window.messageHandle(), WM_USER + 205, 0, 0, reply);
        reply.fill('x');
    }
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !window.bytes.isEmpty(); }));
    EXPECT_EQ(window.bytes, QByteArray("HS\x01\x02", 4));
}

TEST(MessageLayer, MessagesToDestroyedWindowsAreDropped)
{
    auto window = std::make_unique<RecordingWindow>();
    const WindowHandle handle = window->messageHandle();
    EXPECT_TRUE(postMessage(handle, kRecordMessage, 1)); // queued, then discarded with the window
    window.reset();
    EXPECT_FALSE(isMessageWindow(handle));
    EXPECT_FALSE(postMessage(handle, kRecordMessage, 2));
    EXPECT_EQ(sendMessage(handle, kDoubleMessage, 2), 0);
    QCoreApplication::processEvents(); // the discarded event must not reach freed memory
}

TEST(MessageLayer, TimersAreDeliveredByIdUntilKilled)
{
    RecordingWindow window;
    window.SetTimer(43561, 5);
    window.SetTimer(2, 5);
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return std::count(window.timerTicks.begin(), window.timerTicks.end(), 43561) >= 2
               && std::count(window.timerTicks.begin(), window.timerTicks.end(), 2) >= 2;
    }));
    window.KillTimer(43561);
    EXPECT_FALSE(window.hasTimer(43561));
    EXPECT_TRUE(window.hasTimer(2));
    QCoreApplication::processEvents(); // a tick queued before the kill may still arrive
    window.timerTicks.clear();
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return std::count(window.timerTicks.begin(), window.timerTicks.end(), 2) >= 3;
    }));
    EXPECT_EQ(std::count(window.timerTicks.begin(), window.timerTicks.end(), 43561), 0);
}

} // namespace
