#pragma once

// FormatEdit: the edit of a signed whole number, such as the temperature correction. Of the
// characters typed into it, it takes only digits, backspace and "-", the sign only while the
// selection (or the caret) stands at the start of the text; every other character is dropped.
// Keys that type nothing printable (backspace, arrows, Delete, shortcuts) work as in any edit.

#include <QLineEdit>

class FormatEdit : public QLineEdit
{
public:
    explicit FormatEdit(QWidget* parent = nullptr);

    // Whether the printable character `typed` goes into the text when the selection starts at
    // `selectionStart`.
    static bool TakesCharacter(QChar typed, int selectionStart);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
