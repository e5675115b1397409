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

#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/rect_tracker.h"

#include "model/project/item_index.h"
#include "platform/threads/window_message.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <unordered_map>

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

class CScreenCanvas : public QWidget, public MessageWindow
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
    void UpdateCanvas();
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
    const CRectTracker& tracker() const { return m_tracker; }
    // The area under the cursor that a click would act on; null when none.
    CRegion* rememberedArea() const { return m_remembered; }
    // The back buffer (what the canvas shows, without the drag outline).
    const QImage& buffer() const { return m_buffer; }
    // How many times a plug-in was asked for an area's picture.
    int picturesRendered() const { return m_picturesRendered; }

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
    CScreen* screen() const;
    CProgram* program() const;
    // The canvas's size for its screen; nothing without a screen or when it is too large.
    std::optional<QSize> drawableSize() const;
    CRegion* selectedArea() const;
    int zoom() const;
    ItemIndex indexOf(const CRegion* area) const;
    // The program's areas with the topmost first.
    std::vector<CRegion*> areasTopmostFirst() const;

    void registerMessages();
    void drawBackground(QPainter& painter);
    void drawAreas(QPainter& painter);
    void drawArea(QPainter& painter, CRegion& area, bool framed);
    // The program border along the outline of a cross-shaped screen.
    void drawCrossBorder(CProgram* shown);
    // The four corners a cross-shaped screen leaves out, over its dots and areas.
    void drawCrossCorners(QPainter& painter);
    CaptionParts captionParts() const;
    // Where the caption's text goes, in the bar over the dots.
    QRect captionBar() const;
    void drawCaption(QPainter& painter);
    const QImage* pictureOf(CRegion& area);
    void forgetPicture(const CRegion* area) { m_pictures.erase(area); }
    void dropPicturesOfOtherAreas();
    void placeAtRememberedPosition();
    bool positionReachable(const QPoint& position) const;

    void OnLButtonDown(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    void snapReleasedArea(CRegion& area, int hit);
    // Escape or the right button during a drag: the area stays where it was.
    void cancelDrag();
    void refreshWalls();
    void forgetRemembered();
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
    CRectTracker m_tracker;

    CRegion* m_remembered = nullptr;
    bool m_leftPressOnArea = false; // the left button took hold of the remembered area
    bool m_editingAllowed;
    bool m_specialScreen = false;
    bool m_crossProgram = false;
    bool m_sizedOnce = false;

    // The gesture of the left or right button.
    enum class Gesture { None, CaptionDrag, RubberBand, Track, Pan };
    Gesture m_gesture = Gesture::None;
    QPoint m_pressGlobal;
    QPoint m_pressPosition; // the canvas's own position at the press
    EdgeRect m_band;

    struct CachedPicture
    {
        QImage picture; // null when the plug-in drew none
    };
    std::unordered_map<const CRegion*, CachedPicture> m_pictures;
    int m_picturesZoom = 0;
    int m_picturesRendered = 0;

    // What the cross-shaped screen's border pattern was last built from.
    struct CrossPatternChoice
    {
        const CProgram* program = nullptr;
        int borderType = 0;
        int typeMagic = 0;
        int indexPurity = 0;
        int colorPurity = 0;
        int indexMotley = 0;
        int indexTricolor = 0;
        QByteArray custom;
        bool operator==(const CrossPatternChoice&) const = default;
    };
    CrossPatternChoice m_crossPatternChoice;

    QBasicTimer m_repaintTimer;
    QBasicTimer m_blinkTimer;
    BorderBlink m_blink;
    ItemIndex m_lastPreviewProgram;
};
