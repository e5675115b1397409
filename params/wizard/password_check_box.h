#pragma once

// A check box that changes only after the password: a click (by mouse or by the space key)
// first runs CPasswordDialog, and only when that ends with OK does the check box take the
// focus and the click happen, with all its usual signals. A cancelled password drops the click.

#include <QCheckBox>

class CPasswordCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Runs the password dialog for a click that is about to happen, then clicks on OK.
    void clickAfterPassword();
};
