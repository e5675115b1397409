#pragma once

// PreviewWindow: the window in which a running preview shows its frames: a second canvas in its
// preview form, as large as the screen's dots, with a Stop button under it, in a top-level window
// of the main window that is modal for the whole application while the preview runs. Being modal,
// it has the one Stop the user can press: the main window's buttons cannot be reached. It opens
// without an event loop of its own, so that whoever opens it goes on at once; when the user
// presses Stop or closes it, it tells the one who opened it, who ends the preview and destroys the
// window. Escape closes it, as it closes a dialog.
//
// The canvas draws what it is sent (kPreviewFrameMessage); the window owns it. The document and
// the canvas host are the caller's and outlive the window.

#include "model/project/item_index.h"

#include <QWidget>

#include <functional>

class CanvasHost;
class CProjectDocument;
class CScreenCanvas;
class QPushButton;

// The inside of the preview window for a screen of width x height dots at `zoom`, whose Stop bar
// needs `stopBar`: the dots and 3 pixels more each way, at least as wide as the bar, and the bar
// under them. The window system adds the window's frame and caption bar around it.
QSize PreviewWindowSize(int width, int height, int zoom, QSize stopBar);

class PreviewWindow : public QWidget
{
public:
    // For the screen and program of `item`; sized by PreviewWindowSize.
    PreviewWindow(CProjectDocument& document, CanvasHost& host, const ItemIndex& item,
                  QWidget* parent);

    // Called once the user has closed the window.
    void setOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }
    // The canvas that draws the frames.
    CScreenCanvas* canvas() const { return m_canvas; }
    // The button that ends the preview.
    QPushButton* stopButton() const { return m_stop; }
    // Shows the window modal for the whole application, centred over its parent's window.
    void open();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize stopBarSize() const;

    CScreenCanvas* m_canvas = nullptr;
    QPushButton* m_stop = nullptr;
    std::function<void()> m_onClosed;
};
