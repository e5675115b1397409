#pragma once

// The HTML window that the screen panel shows: a browser (html_browser.h) filling a dialog that
// hides itself when the mouse stays away. While the mouse is over the window nothing happens;
// kHideDelay_ms after it leaves (and kHideDelay_ms after each show), the window hides
// when the cursor is still outside it. It is hidden, never destroyed: its owner shows it again.

#include "platform/threads/window_message.h"

#include <QDialog>

class CHtmlBrowser;

class CHtmlWindow : public QDialog, public MessageWindow
{
public:
    static constexpr int kHideTimer = 64211;
    static constexpr int kHideDelay_ms = 4000;

    explicit CHtmlWindow(QWidget* parent = nullptr);

    CHtmlBrowser* browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void OnTimer(int id) override;

private:
    CHtmlBrowser* m_browser = nullptr;
};
