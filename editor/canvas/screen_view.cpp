#include "editor/canvas/screen_view.h"

#include "editor/canvas/canvas_toolbar.h"
#include "editor/tree/program_tree.h"
#include "editor/tree/tree_commands.h"

#include "controls/user_prompts.h"

#include "model/project/project_document.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

// The canvas toolbar's strip along the bottom of the view.
constexpr int kToolBarHeight = 30;

} // namespace

CScreenView::CScreenView(CProjectDocument& document, CProgramTree& fileView,
                         std::function<void(unsigned)> postFrameCommand, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_fileView(fileView)
    , m_postFrameCommand(std::move(postFrameCommand))
{
    setObjectName(QStringLiteral("programView"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    m_toolBar = new CCanvasToolbar(document, *this, this);
    m_canvas = new CScreenCanvas(m_document, *this, CScreenCanvas::Form::Edit, this);
    m_canvas->hide();
    LayoutInView();
}

CScreenView::~CScreenView() = default;

void CScreenView::ShowItem(const ItemIndex& item)
{
    m_toolBar->ShowAreaPage(m_document.GetArea(item.screen, item.program, item.area));
    if (!m_document.GetScreen(item.screen)) {
        m_canvas->SetItem({});
        m_canvas->hide();
        return;
    }
    m_canvas->SetItem(item);
    showCanvasSizedToScreen();
}

void CScreenView::showCanvasSizedToScreen()
{
    if (!m_canvas->ResizeToScreen()) {
        m_canvas->hide();
        // Told after the tree has finished changing its selection, not from inside it.
        QTimer::singleShot(0, this, [this] {
            m_fileView.prompts().Tell(this, QStringLiteral("ScreenTooLargeToShow"), {});
        });
        return;
    }
    m_canvas->show();
    m_toolBar->raise();
}

void CScreenView::SetPreviewRunning(bool running)
{
    m_previewRunning = running;
    m_toolBar->EnableButtons(!running);
}

void CScreenView::CenterCanvas()
{
    m_canvas->CenterInParent();
}

void CScreenView::LayoutInView()
{
    // The toolbar stays above the canvas however far the canvas is dragged.
    m_toolBar->setGeometry(0, height() - kToolBarHeight, width(), kToolBarHeight);
    m_toolBar->raise();
}

void CScreenView::resizeEvent(QResizeEvent*)
{
    LayoutInView();
}

void CScreenView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // Delete acts on the tree's selection even when the canvas shows nothing.
        m_fileView.commands().OnEditClear();
        return;
    }
    if (!m_canvas->OnKeyMoveArea(event->key()))
        QWidget::keyPressEvent(event);
}

// --- What the canvas asks ---

void CScreenView::SelectArea(const ItemIndex& area)
{
    if (area.GetLevel() == 2)
        m_fileView.SelectItem(area);
}

QString CScreenView::NodeText(const ItemIndex& item) const
{
    return m_fileView.GetNodeText(item);
}

void CScreenView::ShowPage(int page, int count)
{
    m_toolBar->ShowPage(page, count);
}

// --- What the canvas toolbar asks ---

ItemIndex CScreenView::selection() const
{
    return m_fileView.GetSelectedIndices();
}

void CScreenView::ResizeToScreen()
{
    if (m_canvas->item().GetLevel() >= 0)
        showCanvasSizedToScreen();
}

void CScreenView::UpdateCanvas()
{
    m_canvas->UpdateCanvas();
}

void CScreenView::RedrawArea(CRegion& area)
{
    m_canvas->RedrawArea(area);
}
