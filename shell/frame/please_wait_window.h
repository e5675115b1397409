#pragma once

// The please-wait window: a small window without text whose bar keeps running while long work
// goes on. Enter and Escape do not close it; it can be dragged by any point. PleaseWait
// (please_wait.h) creates, shows and closes it.

#include "platform/threads/window_message.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class QProgressBar;

// The bar runs from 0 to 100 in steps of 6 and starts again from 0 once it passes the end.
constexpr int kPleaseWaitBarMaximum = 100;
constexpr int kPleaseWaitBarStep = kPleaseWaitBarMaximum / 15;
constexpr int kPleaseWaitStepInterval_ms = 100;

int nextPleaseWaitBarPosition(int position);

class CPleaseWaitWindow : public QWidget, public MessageWindow
{
public:
    CPleaseWaitWindow();

    int barPosition() const;

protected:
    void OnTimer(int id) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* m_bar = nullptr;
    // Where the window was grabbed, from its top-left corner, while the user drags it.
    std::optional<QPoint> m_grabOffset;
};
