#include "controls/windows/html_window.h"

#include "controls/windows/html_browser.h"

#include <QCursor>
#include <QVBoxLayout>

CHtmlWindow::CHtmlWindow(QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_browser(new CHtmlBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void CHtmlWindow::showEvent(QShowEvent* event)
{
    // Made long before it is shown, the window gets its full delay each time it appears.
    SetTimer(kHideTimer, kHideDelay_ms);
    QDialog::showEvent(event);
}

void CHtmlWindow::enterEvent(QEnterEvent* event)
{
    KillTimer(kHideTimer);
    QDialog::enterEvent(event);
}

void CHtmlWindow::leaveEvent(QEvent* event)
{
    SetTimer(kHideTimer, kHideDelay_ms);
    QDialog::leaveEvent(event);
}

void CHtmlWindow::OnTimer(int id)
{
    if (id != kHideTimer)
        return;
    if (!frameGeometry().contains(QCursor::pos())) {
        hide();
        KillTimer(kHideTimer);
    }
}
