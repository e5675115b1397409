#include "shell/frame/please_wait.h"
#include "shell/frame/please_wait_window.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

QList<CPleaseWaitWindow*> pleaseWaitWindows()
{
    QList<CPleaseWaitWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<CPleaseWaitWindow*>(widget))
            windows.append(window);
    return windows;
}

bool anyPleaseWaitWindowShown()
{
    for (CPleaseWaitWindow* window : pleaseWaitWindows())
        if (window->isVisible())
            return true;
    return false;
}

// Stands for a step of the work, such as compiling one area.
void workStep()
{
    QThread::msleep(5);
    PleaseWait::keepAlive();
}

// Works in steps until `done` or `timeout_ms` have passed; returns `done()`.
bool workUntil(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        workStep();
    }
    return true;
}

class Owner : public QWidget
{
public:
    Owner()
    {
        setGeometry(100, 80, 600, 400);
        show();
        testsupport::processEventsUntil([this] { return isVisible(); });
    }
};

} // namespace

TEST(PleaseWait, WorkWithinASecondNeverShowsTheWindow)
{
    Owner owner;
    {
        PleaseWait wait(&owner);
        EXPECT_TRUE(wait.ownsWindow());
        EXPECT_FALSE(workUntil(anyPleaseWaitWindowShown, 300));
    }
    EXPECT_TRUE(pleaseWaitWindows().isEmpty());
    EXPECT_FALSE(PleaseWait::exists());
}

TEST(PleaseWait, LongWorkShowsARunningBarOverTheOwnerAndBlocksOtherInput)
{
    Owner owner;
    QElapsedTimer clock;
    clock.start();
    PleaseWait wait(&owner);
    ASSERT_TRUE(workUntil(anyPleaseWaitWindowShown, 5000));
    EXPECT_GE(clock.elapsed(), PleaseWait::kShowAfter_ms);

    CPleaseWaitWindow* window = pleaseWaitWindows().value(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->geometry().center(), owner.mapToGlobal(owner.rect().center()));
    EXPECT_EQ(QApplication::activeModalWidget(), window);

    const int before = window->barPosition();
    EXPECT_TRUE(workUntil([&] { return window->barPosition() != before; }, 2000));

    PleaseWait::markDone();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(workUntil(anyPleaseWaitWindowShown, 200));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PleaseWait, OnlyOneWindowAtATime)
{
    Owner owner;
    {
        PleaseWait first(&owner);
        ASSERT_TRUE(first.ownsWindow());
        {
            PleaseWait second(&owner);
            EXPECT_FALSE(second.ownsWindow());
            EXPECT_EQ(pleaseWaitWindows().size(), 1);
        }
        EXPECT_EQ(pleaseWaitWindows().size(), 1);
        EXPECT_TRUE(PleaseWait::exists());
    }
    EXPECT_FALSE(PleaseWait::exists());
    PleaseWait again(&owner);
    EXPECT_TRUE(again.ownsWindow());
}

TEST(PleaseWait, DoesNothingOffTheUserInterfaceThread)
{
    PleaseWait onTheInterfaceThread(nullptr);
    bool ownsWindow = true;
    bool exists = true;
    std::thread worker([&] {
        PleaseWait wait(nullptr);
        ownsWindow = wait.ownsWindow();
        exists = PleaseWait::exists();
        PleaseWait::keepAlive();
        PleaseWait::markDone();
    });
    worker.join();
    EXPECT_FALSE(ownsWindow);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(onTheInterfaceThread.ownsWindow());
}

TEST(CPleaseWaitWindow, IgnoresEnterAndEscapeAndIsDraggedByAnyPoint)
{
    CPleaseWaitWindow window;
    window.move(200, 150);
    window.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return window.isVisible(); }));

    for (const int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible()) << key;
    }

    // Grabbed on the bar, which fills the window.
    const QPoint grab(window.width() - 5, window.height() / 2);
    const QPoint start = window.pos();
    QMouseEvent press(QEvent::MouseButtonPress, grab, window.mapToGlobal(grab), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    const QPoint to = window.mapToGlobal(grab) + QPoint(40, 25);
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, window.mapFromGlobal(to), to, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
    EXPECT_EQ(window.pos(), start + QPoint(40, 25));
}

TEST(CPleaseWaitWindow, TheBarStepsBySixAndStartsAgainPastTheEnd)
{
    const std::pair<int, int> steps[] = {{0, 6}, {90, 96}, {94, 100}, {96, 0}, {100, 0}};
    for (const auto& [from, to] : steps)
        EXPECT_EQ(nextPleaseWaitBarPosition(from), to) << from;
}
