#pragma once

// The one numbered message through which a control tells its owner that the user acted on it.
// What the parameters carry depends on the control that posts it:
// - a colour combo box used as a cell editor: wParam = its id, lParam = the picked item data;
// - a counting progress bar: wParam = its key (the row it belongs to), lParam 0;
// - the click watch of a dropped popup: both 0, to the popup, on the first click outside it.

#include "platform/threads/window_message.h"

constexpr MessageId kControlNotify = WM_USER + 100;
