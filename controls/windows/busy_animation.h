#pragma once

// The busy animation: a GIF played frame by frame, each frame shown for its own delay (the file
// counts in hundredths of a second). Start sizes the control to the picture plus a margin and
// centres it in its parent; the animation runs on the user-interface thread until Stop or the
// control's end.

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

class CBusyAnimation : public QWidget
{
public:
    static constexpr int kMargin = 10;

    explicit CBusyAnimation(QWidget* parent = nullptr);

    // Loads `gifFile` and starts the animation; false, and the control left idle, for a file
    // that is missing, unreadable or has no width.
    bool Start(const QString& gifFile);
    void Stop();
    bool isRunning() const { return m_timer.isActive(); }

    int activeFrame() const { return m_active; }
    // How long each frame stays, in milliseconds.
    QList<int> frameDelays_ms() const { return m_delays_ms; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showNextFrame();

    QList<QImage> m_frames;
    QList<int> m_delays_ms;
    int m_active = 0;
    QTimer m_timer;
};
