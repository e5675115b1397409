#include "editor/canvas/screen_canvas.h"

#include "editor/canvas/cross_border.h"
#include "editor/tree/tree_names.h"

#include "model/image/screen_preview.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "plugin-api/item/item_plugin.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int kRepaintPeriod_ms = 500;
constexpr QPoint kHomePosition{10, 10};
// Room left and right of the caption's text in its bar.
constexpr int kCaptionMargin = 4;
constexpr int kNoPosition = -10000;
constexpr QRgb kFrameColour = 0xFFFFFFFF;
constexpr QRgb kSelectedFrameColour = 0xFFFFBA7B;
constexpr QRgb kEmptyAreaColour = 0xFF101010;
constexpr QRgb kEmptyAreaTextColour = 0xFF707070;
// The clock-like kinds, whose plug-ins have no player: the preview draws their pictures itself.
constexpr int kClockLikeKinds[] = {4, 5, 6, 7, 11, 12};
// The kind whose editor may ask for its picture from the frame data.
constexpr int kMultiColourTextKind = 8;
constexpr WPARAM kDrawFromFrameData = WPARAM(-1);

QRect qRectOf(const AreaRect& r, int dy)
{
    return {r.x, r.y + dy, r.width, r.height};
}

// The program's areas in layer order, the topmost (lowest layer) first; none without a program.
std::vector<CRegion*> topmostFirst(const CProgram* program)
{
    std::vector<CRegion*> areas;
    if (program) {
        for (const auto& area : program->areas())
            areas.push_back(area.get());
    }
    std::ranges::stable_sort(areas, {}, &CRegion::layer);
    return areas;
}

QString colourName(int colour)
{
    const QList<LanguageTextEntry> names = languageTextList(u"color");
    return colour >= 0 && colour < names.size() ? names[colour].text : QString();
}

} // namespace

CScreenCanvas::CScreenCanvas(CProjectDocument& document, CanvasHost& host, Form form,
                             QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
    , m_document(document)
    , m_host(host)
    , m_form(form)
    // The preview form shows frames only: nothing is laid out on it.
    , m_gestures(*this, this, form == Form::Edit, captionHeight())
{
    setObjectName(QStringLiteral("canvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    if (m_form == Form::Edit)
        move(kHomePosition);
    registerMessages();
    m_repaintTimer.start(kRepaintPeriod_ms, this);
}

CScreenCanvas::~CScreenCanvas() = default;

void CScreenCanvas::registerMessages()
{
    onMessage(kTrackerChanged, [this](const WindowMessage&) {
        update();
        return LRESULT(0);
    });
    onMessage(WM_ITEM_CHANGED, &CScreenCanvas::OnItemChanged);
    onMessage(WM_EDITOR_NOTIFY, &CScreenCanvas::OnEditorNotify);
    onMessage(WM_EDITOR_RECTCHANGED, &CScreenCanvas::OnAreasChanged);
    onMessage(WM_ITEM_PAGECHANGED, &CScreenCanvas::OnItemPageChanged);
    onMessage(kPreviewFrameMessage, &CScreenCanvas::OnPreviewFrame);
}

// --- What the canvas shows ---

CScreen* CScreenCanvas::screen() const
{
    return m_document.GetScreen(m_item.screen);
}

CProgram* CScreenCanvas::program() const
{
    return m_document.GetProgram(m_item.screen, m_item.program);
}

CRegion* CScreenCanvas::selectedArea() const
{
    return m_document.GetArea(m_item.screen, m_item.program, m_item.area);
}

int CScreenCanvas::zoom() const
{
    const CScreen* shown = screen();
    return shown ? normalizedZoom(shown->zoom) : 1;
}

ItemIndex CScreenCanvas::indexOf(const CRegion* area) const
{
    const CProgram* shown = program();
    if (!shown)
        return {};
    for (int i = 0; i < shown->GetAreaCount(); ++i) {
        if (shown->GetArea(i) == area)
            return {m_item.screen, m_item.program, i};
    }
    return {};
}

std::vector<CRegion*> CScreenCanvas::areasTopmostFirst() const
{
    return topmostFirst(program());
}

bool CScreenCanvas::previewRunning() const
{
    return m_host.previewRunning();
}

void CScreenCanvas::selectArea(const CRegion* area)
{
    m_host.SelectArea(indexOf(area));
}

void CScreenCanvas::SetItem(const ItemIndex& item)
{
    const bool otherProgram = item.screen != m_item.screen || item.program != m_item.program;
    m_item = item;
    if (otherProgram) {
        // The pictures and the area under the cursor belong to the program shown before.
        m_pictures.clear();
        m_gestures.forgetRemembered();
    } else if (rememberedArea() && indexOf(rememberedArea()).GetLevel() != 2) {
        // The area under the cursor was deleted.
        m_gestures.forgetRemembered();
    }
}

// --- Size and place ---

std::optional<QSize> CScreenCanvas::drawableSize() const
{
    const CScreen* shown = screen();
    if (!shown)
        return std::nullopt;
    const int z = zoom();
    const qint64 width = qint64(shown->width) * z;
    const qint64 height = qint64(shown->height) * z + captionHeight();
    // The canvas draws through a buffer of its own size: a screen larger than this is shown at a
    // smaller zoom only.
    if (width <= 0 || height <= 0 || width > kMaxCanvasSide || height > kMaxCanvasSide ||
        width * height > kMaxCanvasPixels)
        return std::nullopt;
    return QSize(int(width), int(height));
}

bool CScreenCanvas::ResizeToScreen()
{
    const std::optional<QSize> size = drawableSize();
    if (!size)
        return false;
    if (CRegion* area = selectedArea())
        area->program()->SendAreaToBack(area);
    if (*size == this->size())
        UpdateCanvas();
    else
        resize(*size);
    placeAtRememberedPosition();
    return true;
}

void CScreenCanvas::placeAtRememberedPosition()
{
    CScreen* shown = screen();
    if (!shown)
        return;
    QPoint position(shown->canvasScrollX, shown->canvasScrollY);
    if (position.x() == kNoPosition || position.y() == kNoPosition || !positionReachable(position))
        position = kHomePosition;
    move(position);
    shown->canvasScrollX = position.x();
    shown->canvasScrollY = position.y();
}

bool CScreenCanvas::positionReachable(const QPoint& p) const
{
    // The canvas keeps at least its edge (and 30 pixels of its height) inside the parent, so that
    // the user can still take hold of it.
    const QSize room = parentWidget() ? parentWidget()->size() : QSize(16384, 16384);
    constexpr int kBorder = 1;
    constexpr int kCaptionGrip = 30;
    return p.x() <= room.width() - kBorder && p.y() <= room.height() - kBorder &&
           p.x() + width() >= kBorder && p.y() + height() >= kBorder + kCaptionGrip;
}

void CScreenCanvas::CenterInParent()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QSize room = parent->size();
    const bool fits = width() <= room.width() && height() <= room.height();
    move(fits ? QPoint((room.width() - width()) / 2, (room.height() - height()) / 2)
              : kHomePosition);
}

void CScreenCanvas::resizeEvent(QResizeEvent*)
{
    if (!m_sizedOnce) {
        // The first size comes with the creation of the window, before any screen is shown.
        m_sizedOnce = true;
        return;
    }
    if (CScreen* shown = screen()) {
        for (const auto& each : shown->programs()) {
            for (const auto& area : each->areas()) {
                if (area->NormalizeGeometry())
                    forgetPicture(area.get());
            }
        }
    }
    m_buffer = QImage(size(), QImage::Format_RGB32);
    UpdateCanvas();
    if (!positionReachable(pos()))
        move(kHomePosition);
}

void CScreenCanvas::moveEvent(QMoveEvent*)
{
    if (m_form != Form::Edit)
        return;
    if (CScreen* shown = screen()) {
        shown->canvasScrollX = x();
        shown->canvasScrollY = y();
    }
}

// --- Drawing ---

void CScreenCanvas::UpdateCanvas()
{
    // A screen too large to draw at its zoom is not drawn at all (the canvas is hidden then).
    if (m_form == Form::Edit && !drawableSize())
        return;
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    if (m_buffer.isNull())
        return;
    QPainter painter(&m_buffer);
    drawBackground(painter);
    drawAreas(painter);
    drawCrossCorners(painter);
    drawCaption(painter);
    painter.end();
    m_crossBorder.draw(m_buffer, program(), captionHeight());
    update();
}

void CScreenCanvas::drawBackground(QPainter& painter)
{
    m_buffer.fill(Qt::black);
    CScreen* shown = screen();
    const QImage* dots = shown ? shown->CreatePreviewBitmap(captionHeight(), false) : nullptr;
    // The screen keeps its picture across a zoom step or a new size: drawn anew then.
    if (dots && dots->size() != size())
        dots = shown->CreatePreviewBitmap(captionHeight(), true);
    if (dots)
        painter.drawImage(0, 0, *dots);
}

void CScreenCanvas::drawCrossCorners(QPainter& painter)
{
    // A cross-shaped screen has no dots in the four corners its parts leave out.
    const CScreen* shown = screen();
    if (!shown)
        return;
    for (const EdgeRect& corner : crossScreenWalls(*shown, 0, zoom(), captionHeight()))
        painter.fillRect(corner.left, corner.top, corner.width(), corner.height(),
                         QColor(kPreviewBandColour));
}

void CScreenCanvas::drawAreas(QPainter& painter)
{
    const CProgram* shown = program();
    m_pictures.keepOnlyAreasOf(shown);
    if (!shown)
        return;
    const bool framed = shown->nProgramFlag == 0;
    const std::vector<CRegion*> areas = areasTopmostFirst();
    // The topmost is drawn last.
    for (auto it = areas.rbegin(); it != areas.rend(); ++it)
        drawArea(painter, **it, framed);
}

void CScreenCanvas::drawArea(QPainter& painter, CRegion& area, bool framed)
{
    const QRect rect = qRectOf(area.GetRect(), captionHeight());
    if (rect.isEmpty())
        return;
    if (const QImage* picture = m_pictures.pictureOf(area, zoom())) {
        painter.drawImage(rect.topLeft(), *picture, QRect(QPoint(0, 0), rect.size()));
    } else {
        // An area whose plug-in draws nothing still shows where it is and what it holds.
        painter.fillRect(rect, QColor::fromRgba(kEmptyAreaColour));
        painter.setPen(QColor::fromRgba(kEmptyAreaTextColour));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, GetAreaKindName(area.kind()));
    }
    if (!framed)
        return;
    const bool selected = &area == selectedArea();
    QPen pen(QColor::fromRgba(selected ? kSelectedFrameColour : kFrameColour));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
}

CaptionParts CScreenCanvas::captionParts() const
{
    const CScreen* shown = screen();
    if (!shown)
        return {};
    const ItemIndex programIndex{m_item.screen, m_item.program, -1};
    return {m_host.NodeText({m_item.screen, -1, -1}),
            shown->width,
            shown->height,
            colourName(shown->color),
            program() ? m_host.NodeText(programIndex) : QString(),
            theSystemSettings().languageName == QStringView(kRightToLeftLanguageName)};
}

QRect CScreenCanvas::captionBar() const
{
    return {kCaptionMargin, 0, width() - 2 * kCaptionMargin, captionHeight()};
}

ShownCaption CScreenCanvas::CaptionShown() const
{
    return fitCanvasCaption(captionParts(), font(), captionBar().width());
}

QString CScreenCanvas::Caption() const
{
    if (!screen())
        return {};
    const CaptionParts parts = captionParts();
    return canvasCaption(parts.screenName, parts.width, parts.height, parts.colourName,
                         parts.programName, parts.rightToLeft);
}

void CScreenCanvas::drawCaption(QPainter& painter)
{
    if (!screen())
        return;
    const QString caption = Caption();
    if (m_form == Form::Preview) {
        setWindowTitle(caption);
        return;
    }
    const ShownCaption shown = CaptionShown();
    QFont captionFont = font();
    captionFont.setPointSize(shown.pointSize);
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    painter.drawText(captionBar(), Qt::AlignVCenter | Qt::AlignLeft, shown.text);
}

void CScreenCanvas::RedrawArea(CRegion& area)
{
    forgetPicture(&area);
    repaintArea(area);
}

void CScreenCanvas::repaintArea(CRegion& area)
{
    if (m_buffer.isNull() || (m_form == Form::Edit && !drawableSize()))
        return;
    QPainter painter(&m_buffer);
    const CProgram* shown = program();
    drawArea(painter, area, shown && shown->nProgramFlag == 0);
    drawCrossCorners(painter);
    painter.end();
    update(qRectOf(area.GetRect(), captionHeight()));
}

void CScreenCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_buffer.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, m_buffer);
    m_gestures.drawOverlay(painter);
}

void CScreenCanvas::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_repaintTimer.timerId()) {
        if (m_host.previewRunning())
            m_gestures.forgetTrackerRect();
        else if (m_form == Form::Edit && isVisible() && m_gestures.editingAllowed() &&
                 m_gestures.idle())
            UpdateCanvas();
        return;
    }
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_crossBorder.blink().tick();
        return;
    }
    QWidget::timerEvent(event);
}

// --- Mouse and keys ---

void CScreenCanvas::mouseMoveEvent(QMouseEvent* event)
{
    m_gestures.mouseMove(*event);
}

void CScreenCanvas::mousePressEvent(QMouseEvent* event)
{
    m_gestures.mousePress(*event);
}

void CScreenCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    m_gestures.mouseRelease(*event);
}

void CScreenCanvas::keyPressEvent(QKeyEvent* event)
{
    // Otherwise Delete and the arrow keys belong to the view around the canvas.
    if (!m_gestures.keyPress(event->key()))
        event->ignore();
}

bool CScreenCanvas::OnKeyMoveArea(int key)
{
    static const std::pair<int, ArrowKey> kArrows[] = {{Qt::Key_Left, ArrowKey::Left},
                                                       {Qt::Key_Right, ArrowKey::Right},
                                                       {Qt::Key_Up, ArrowKey::Up},
                                                       {Qt::Key_Down, ArrowKey::Down}};
    const auto arrow = std::find_if(std::begin(kArrows), std::end(kArrows),
                                    [key](const auto& entry) { return entry.first == key; });
    if (arrow == std::end(kArrows))
        return false;
    CRegion* area = selectedArea();
    const CScreen* shown = screen();
    // Nothing moves where the user cannot see it.
    if (!area || !shown || shown->screenType == 1 || !isVisible())
        return true;
    const ArrowBounds bounds{zoom(), area->context().nBorderWidth, shown->width, shown->height};
    if (const std::optional<AreaRect> moved =
            arrowKeyStep(area->GetRect(), arrow->second, bounds)) {
        area->SetRect(moved->x, moved->y, moved->width, moved->height);
        UpdateCanvas();
    }
    return true;
}

// --- Messages of the item editors and the preview ---

bool CScreenCanvas::storeSelected(int stores)
{
    CRegion* area = selectedArea();
    if (!area) {
        m_pictures.clear();
        UpdateCanvas();
        return false;
    }
    if (ItemPluginFunctions* table = area->GetPluginTable()) {
        for (int i = 0; i < stores; ++i)
            table->StoreItem();
    }
    return true;
}

LRESULT CScreenCanvas::OnItemChanged(WPARAM wParam, LPARAM)
{
    if (m_item.area >= 0 && !selectedArea())
        return -1;
    // The editor is asked twice: its first store may change what the second one writes.
    if (!storeSelected(2))
        return 0;
    CRegion& area = *selectedArea();
    if (area.kind() != kMultiColourTextKind || wParam != kDrawFromFrameData) {
        RedrawArea(area);
        return 0;
    }
    if (m_form == Form::Edit) {
        const FrameDataResult& frames = area.frameData();
        const QImage* drawn = area.RenderBitmapFrom(frames.data, frames.length);
        m_pictures.store(area, drawn);
        repaintArea(area);
    }
    return 0;
}

LRESULT CScreenCanvas::OnEditorNotify(WPARAM, LPARAM)
{
    if (storeSelected(1))
        RedrawArea(*selectedArea());
    return 0;
}

LRESULT CScreenCanvas::OnAreasChanged(WPARAM, LPARAM)
{
    if (CProgram* shown = program()) {
        for (const auto& area : shown->areas())
            area->FitInsideScreen();
    }
    m_pictures.clear();
    UpdateCanvas();
    return 0;
}

LRESULT CScreenCanvas::OnItemPageChanged(WPARAM, LPARAM)
{
    if (const CRegion* area = selectedArea())
        m_host.ShowPage(area->GetCurrentPage(), area->GetPageCount());
    return 0;
}

LRESULT CScreenCanvas::OnPreviewFrame(const WindowMessage& message)
{
    const auto* frame = std::any_cast<PreviewFramePicture>(&message.payload);
    if (!frame)
        return 0;
    if (m_form == Form::Preview && !(frame->program == m_lastPreviewProgram))
        restartBlink(frame->program);
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    if (m_buffer.isNull())
        return 0;
    QPainter painter(&m_buffer);
    painter.drawImage(0, captionHeight(), frame->picture);
    CProgram* shown = m_document.GetProgram(frame->program.screen, frame->program.program);
    if (shown)
        drawClockAreas(painter, *shown);
    painter.end();
    m_crossBorder.draw(m_buffer, shown, captionHeight());
    update();
    return 0;
}

void CScreenCanvas::restartBlink(const ItemIndex& frameProgram)
{
    m_lastPreviewProgram = frameProgram;
    m_blinkTimer.stop();
    const CProgram* shown = m_document.GetProgram(frameProgram.screen, frameProgram.program);
    if (shown && shown->BorderType != 0) {
        m_crossBorder.blink().reset();
        m_blinkTimer.start(BorderBlink::period_ms(shown->SpeedMagic), this);
    }
}

void CScreenCanvas::drawClockAreas(QPainter& painter, CProgram& frameProgram)
{
    // These kinds have no player: their pictures are drawn afresh over every frame.
    std::vector<CRegion*> clocks = topmostFirst(&frameProgram);
    std::erase_if(clocks, [](const CRegion* area) {
        return std::ranges::find(kClockLikeKinds, area->kind()) == std::end(kClockLikeKinds);
    });
    for (auto it = clocks.rbegin(); it != clocks.rend(); ++it) {
        CRegion& area = **it;
        const QImage* picture = area.RenderBitmap(true);
        if (!picture)
            continue;
        const int inset = area.GetBorderWidth() * area.display().nZoom;
        const QRect target =
            qRectOf(area.GetRect(), captionHeight()).adjusted(inset, inset, -inset, -inset);
        const QRect source = picture->rect().adjusted(inset, inset, -inset, -inset);
        if (target.isEmpty() || source.isEmpty())
            continue;
        // Nearest neighbour: the dots stay sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, *picture, source);
    }
}
