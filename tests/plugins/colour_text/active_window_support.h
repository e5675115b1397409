#pragma once

// Offscreen windows that take the focus as on a desktop: the in-place editors end their edits
// on focus loss, which a window only sees while it is the active one.

#include "tests/support/test_support.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Shows `window` and waits until it is the active window.
inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(processEventsUntil([window] { return window->isActiveWindow(); }));
}

} // namespace testsupport
