#pragma once

// The page editor of the editor library as a user answers it in the hypertext tests.

#include <QString>

class QWidget;

namespace hypertexttest {

// Types `text` in the program's LED face into the page editor `window` and confirms it.
void confirmPageText(QWidget* window, const QString& text);

} // namespace hypertexttest
