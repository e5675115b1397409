#pragma once

// The message box every window uses to tell the user something: the program's name as caption,
// the text and an OK button, modal to `parent`. Returns when the user has closed it.

class QString;
class QWidget;

void showMessageBox(QWidget* parent, const QString& text);
