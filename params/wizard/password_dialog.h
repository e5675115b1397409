#pragma once

// The password dialog that guards the screen parameters: it ends with OK only when one of the
// two access codes was typed. A wrong code is told and the dialog stays open for another try.
// Above the field it says what the password guards, the code, and which setting asks for it.

#include <QDialog>

class QLineEdit;

// True for exactly "735" and "614": no blanks, no leading zeros.
bool isAccessCode(QStringView text);

class CPasswordDialog : public QDialog
{
public:
    explicit CPasswordDialog(QWidget* parent = nullptr);

    // The text as typed.
    QString enteredText() const;

    void accept() override;

private:
    QLineEdit* m_code = nullptr;
};
