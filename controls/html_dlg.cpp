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
    SetTimer(kHideTimer, kHideDelay_ms);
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
