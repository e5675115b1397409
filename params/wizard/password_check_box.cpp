#include "params/wizard/password_check_box.h"

#include "params/wizard/password_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

void CPasswordCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicks =
        event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
    if (!clicks) {
        QCheckBox::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    clickAfterPassword();
}

void CPasswordCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    const bool clickKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    if (!clickKey || event->isAutoRepeat() || !isDown()) {
        QCheckBox::keyReleaseEvent(event);
        return;
    }
    event->accept();
    clickAfterPassword();
}

void CPasswordCheckBox::clickAfterPassword()
{
    // The button is released before the dialog takes the focus; the click itself comes after.
    setDown(false);
    CPasswordDialog password(this);
    if (password.exec() != QDialog::Accepted)
        return;
    setFocus();
    click();
}
