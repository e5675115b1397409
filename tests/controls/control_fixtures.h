#pragma once

// Small helpers of the control tests: mouse input sent straight to a widget, and a window that
// records the numbered messages it gets.

#include "platform/threads/window_message.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace controltest {

// One mouse event at `local` (widget coordinates), with the left button unless told otherwise.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint local,
                      Qt::MouseButtons held = Qt::LeftButton,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void click(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, local, button, button);
    sendMouse(widget, QEvent::MouseButtonRelease, local, Qt::NoButton, button);
}

// Delivers what has been posted so far.
inline void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// True when `a` and `b` differ by at most `tolerance` in each channel.
inline bool near(QColor a, QColor b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class MessageRecorder : public QWidget, public MessageWindow
{
public:
    MessageRecorder()
        : MessageWindow(this)
    {}

    std::vector<WindowMessage> messages;

    std::vector<WindowMessage> withId(MessageId id) const
    {
        std::vector<WindowMessage> found;
        for (const WindowMessage& message : messages) {
            if (message.id == id)
                found.push_back(message);
        }
        return found;
    }

protected:
    LRESULT defaultMessage(const WindowMessage& message) override
    {
        messages.push_back(message);
        return 0;
    }
};

} // namespace controltest
