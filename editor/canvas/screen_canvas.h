#pragma once

// CScreenCanvas: the virtual screen on which the user lays out a program. It draws the selected
// screen's LED dots at its zoom with the selected program's areas, each showing its item's
// picture, and lets the user select, move and resize areas with the mouse and the arrow keys,
// snapping them to their neighbours. Item editors tell it of their changes by message (their
// notify window is this canvas). The preview form of the same class shows the frames a preview
// sends.
//
// The canvas keeps no document data of its own: it names its screen, program and area by index
// and asks the document each time. The pictures the plug-ins draw are cached per area and drawn
// again only when the area changes; the periodic repaint draws from the cache.
//
// Drawing goes to a back buffer of the client size (background, areas, caption); a paint copies
// it and draws the drag outline and the selected area's handles over it, so that a drag repaints
// without drawing the areas again.

#include "editor/canvas/area_picture_cache.h"
#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/canvas_gesture_access.h"
#include "editor/canvas/canvas_gestures.h"
#include "editor/canvas/cross_border_painter.h"

#include "model/project/item_index.h"
#include "platform/threads/window_message.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

class CProjectDocument;
class CProgram;
class CRegion;
class CScreen;

// A frame of a preview, sent to the canvas as kPreviewFrameMessage with this record as payload:
// the 24-bit picture of the screen's dots (zoom x width by zoom x height) and the program it
// shows.
struct PreviewFramePicture
{
    QImage picture;
    ItemIndex program;
};
constexpr MessageId kPreviewFrameMessage = 0x40A;

// What the canvas needs of the program view around it.
class CanvasHost
{
public:
    virtual ~CanvasHost() = default;
    // The user picked `area` on the canvas: the program tree selects its node.
    virtual void SelectArea(const ItemIndex& area) = 0;
    // The text of the tree node of a screen or program.
    virtual QString NodeText(const ItemIndex& item) const = 0;
    // The canvas toolbar's page display.
    virtual void ShowPage(int page, int count) = 0;
    virtual bool previewRunning() const = 0;
};

// The mouse gestures (CanvasGestures) reach the canvas through CanvasGestureAccess.
class CScreenCanvas : public QWidget, public MessageWindow, private CanvasGestureAccess
{
public:
    enum class Form { Edit, Preview };

    CScreenCanvas(CProjectDocument& document, CanvasHost& host, Form form, QWidget* parent);
    ~CScreenCanvas() override;

    Form form() const { return m_form; }
    int captionHeight() const { return m_form == Form::Edit ? kCanvasCaptionHeight : 0; }

    // Shows `item`'s screen and program with its area selected; the caller then sizes the canvas.
    void SetItem(const ItemIndex& item);
    const ItemIndex& item() const { return m_item; }
    // Sizes the canvas to the screen times its zoom (plus the caption) and puts it at the place
    // remembered for the screen, or at (10, 10). False, with nothing changed, without a screen or
    // for a screen too large to draw at its zoom (more than kMaxCanvasSide pixels a side or
    // kMaxCanvasPixels in all).
    bool ResizeToScreen();
    static constexpr qint64 kMaxCanvasSide = 16384;
    static constexpr qint64 kMaxCanvasPixels = 32 * 1024 * 1024;
    // Draws background, areas and caption again and repaints.
    void UpdateCanvas() override;
    // The screen's name and size, its colours and the program's name; empty without a screen.
    QString Caption() const;
    // The caption as the edit form's bar shows it: made to fit the canvas's width.
    ShownCaption CaptionShown() const;
    // Draws `area` again with a fresh picture from its plug-in and repaints its rectangle.
    void RedrawArea(CRegion& area);
    // An arrow key moves the selected area one dot; true when the key was an arrow key.
    bool OnKeyMoveArea(int key);
    // The view's centre command: the middle of the parent when the canvas fits in it, else (10,
    // 10).
    void CenterInParent();

    // The tracker, for the view's tests and for drawing.
    const CRectTracker& tracker() const { return m_gestures.tracker(); }
    // The area under the cursor that a click would act on; null when none.
    CRegion* rememberedArea() const { return m_gestures.rememberedArea(); }
    // The back buffer (what the canvas shows, without the drag outline).
    const QImage& buffer() const { return m_buffer; }
    // How many times a plug-in was asked for an area's picture.
    int picturesRendered() const { return m_pictures.rendered(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // CanvasGestureAccess
    QWidget& canvasWidget() override { return *this; }
    CScreen* screen() const override;
    CProgram* program() const override;
    int zoom() const override;
    // The program's areas with the topmost first.
    std::vector<CRegion*> areasTopmostFirst() const override;
    bool previewRunning() const override;
    void selectArea(const CRegion* area) override;
    void forgetPicture(const CRegion* area) override { m_pictures.forget(area); }

    // The canvas's size for its screen; nothing without a screen or when it is too large.
    std::optional<QSize> drawableSize() const;
    CRegion* selectedArea() const;
    ItemIndex indexOf(const CRegion* area) const;

    void registerMessages();
    void drawBackground(QPainter& painter);
    void drawAreas(QPainter& painter);
    void drawArea(QPainter& painter, CRegion& area, bool framed);
    // The four corners a cross-shaped screen leaves out, over its dots and areas.
    void drawCrossCorners(QPainter& painter);
    CaptionParts captionParts() const;
    // Where the caption's text goes, in the bar over the dots.
    QRect captionBar() const;
    void drawCaption(QPainter& painter);
    void placeAtRememberedPosition();
    bool positionReachable(const QPoint& position) const;

    LRESULT OnItemChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditorNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnAreasChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnItemPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPreviewFrame(const WindowMessage& message);
    void restartBlink(const ItemIndex& frameProgram);
    void drawClockAreas(QPainter& painter, CProgram& frameProgram);
    // The selected area's editor stores into it `stores` times; without a selected area the
    // whole canvas is drawn again and the result is false.
    bool storeSelected(int stores);
    void repaintArea(CRegion& area);

    CProjectDocument& m_document;
    CanvasHost& m_host;
    Form m_form;
    ItemIndex m_item;
    QImage m_buffer;
    CanvasGestures m_gestures;
    bool m_sizedOnce = false;

    AreaPictureCache m_pictures;
    // The program border of a cross-shaped screen.
    CrossBorderPainter m_crossBorder;

    QBasicTimer m_repaintTimer;
    QBasicTimer m_blinkTimer;
    ItemIndex m_lastPreviewProgram;
};
