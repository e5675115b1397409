#pragma once

// The picture window: one borderless window of the program that shows a picture file, opened by
// ShowImagePopup (the screen parameter wizard shows its module pictures in it).
//
// The picture is stretched to fit at most two thirds of the desktop in each direction, each
// side clipped by itself. The user drags the window from anywhere; a click that does not move
// it, Enter, Escape, or a click anywhere else (click_outside_watch.h) closes it. Every
// key is swallowed. The window deletes itself when closed; a later ShowImagePopup while it is
// open reuses it with the new picture.

#include "platform/threads/window_message.h"

#include <QPoint>
#include <QWidget>

class QLabel;

// The size a picture of `picture` is shown at on a desktop of `desktop`.
QSize imagePopupSize(QSize picture, QSize desktop);

class CPictureWindow : public QWidget, public MessageWindow
{
public:
    CPictureWindow();

    // Shows `picture` stretched to `size`, centred on the desktop.
    void showPicture(const QImage& picture, QSize size);
    QLabel* pictureControl() const { return m_picture; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    LRESULT OnClickOutside(WPARAM, LPARAM);

    QLabel* m_picture = nullptr;
    bool m_clicked = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
};

// Shows the picture file at `path` in the picture window; false, and nothing shown, when the
// file cannot be read as a picture.
bool ShowImagePopup(const QString& path);
// The open picture window; null when none is open.
CPictureWindow* openImagePopup();
