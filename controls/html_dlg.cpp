#include "controls/html_dlg.h"

#include "controls/html_ctrl.h"

#include <QCursor>
#include <QVBoxLayout>

CHtmlDlg::CHtmlDlg(QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_browser(new CHtmlCtrl(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void CHtmlDlg::showEvent(QShowEvent* event)
{
    // Made long before it is shown, the window gets its full delay each time it appears.
    SetTimer(kHideTimer, kHideDelay_ms);
    QDialog::showEvent(event);
}

void CHtmlDlg::enterEvent(QEnterEvent* event)
{
    KillTimer(kHideTimer);
    QDialog::enterEvent(event);
}

void CHtmlDlg::leaveEvent(QEvent* event)
{
    SetTimer(kHideTimer, kHideDelay_ms);
    QDialog::leaveEvent(event);
}

void CHtmlDlg::OnTimer(int id)
{
    if (id != kHideTimer)
        return;
    if (!frameGeometry().contains(QCursor::pos())) {
        hide();
        KillTimer(kHideTimer);
    }
}
