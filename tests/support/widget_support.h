#pragma once

// Driving real widgets offscreen from a test.

#include <QString>

#include <functional>

class QWidget;

namespace testsupport {

// Runs `action` on the next modal window that opens (a message box, a password dialog), from
// inside that window's own event loop; the action must close it. Gives up after `timeout_ms`.
void onNextModalWindow(std::function<void(QWidget*)> action, int timeout_ms = 5000);
// A left click in the middle of a widget, as the mouse gives it: press, then release.
void clickWidget(QWidget* widget);
// Types `text` into `target` key by key, each key pressed and released.
void typeText(QWidget* target, const QString& text);

} // namespace testsupport
