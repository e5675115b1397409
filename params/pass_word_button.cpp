#include "params/pass_word_button.h"

#include "params/enter_pass_word_dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>

void CPassWordButton::mouseReleaseEvent(QMouseEvent* event)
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

void CPassWordButton::keyReleaseEvent(QKeyEvent* event)
{
    const bool clickKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    if (!clickKey || event->isAutoRepeat() || !isDown()) {
        QCheckBox::keyReleaseEvent(event);
        return;
    }
    event->accept();
    clickAfterPassword();
}

void CPassWordButton::clickAfterPassword()
{
    // The button is released before the dialog takes the focus; the click itself comes after.
    setDown(false);
    CEnterPassWordDlg password(this);
    if (password.exec() != QDialog::Accepted)
        return;
    setFocus();
    click();
}
