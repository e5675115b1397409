#pragma once

// Offscreen windows that take the focus as on a desktop: the in-place editors end their edits
// on focus loss, which a window only sees while it is the active one.

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Processes events until `reached` holds, for five seconds at most.
inline bool processEventsUntil(const std::function<bool()>& reached)
{
    QElapsedTimer clock;
    clock.start();
    while (!reached() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return reached();
}

// Shows `window` and waits until it is the active window.
inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(processEventsUntil([window] { return window->isActiveWindow(); }));
}

} // namespace testsupport
