#pragma once

// The splash window: the program's picture, centred, for one second while the main window is
// being built.

#include "platform/threads/window_message.h"

#include <QImage>
#include <QWidget>

class CSplashWindow : public QWidget, public MessageWindow
{
public:
    // How long the picture shows.
    static constexpr int kShowFor_ms = 1000;

    // Shows images/flash.jpg of the resource folder over `parent` (the main window, repainted
    // when the splash goes), or centred on the screen while `parent` is not on view. Only the
    // first call of a process does anything; a picture that cannot be read shows nothing.
    static void ShowSplashScreen(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;

private:
    CSplashWindow(const QImage& picture, QWidget* parent);

    QImage m_picture;
};
