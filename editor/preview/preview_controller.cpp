#include "editor/preview/preview_controller.h"

#include "editor/canvas/screen_canvas.h"
#include "editor/canvas/screen_view.h"
#include "editor/preview/preview_picture.h"
#include "editor/preview/preview_window.h"
#include "editor/toolbar/item_toolbar.h"
#include "editor/toolbar/item_toolbar_host.h"
#include "editor/toolbar/toolbar_data.h"
#include "editor/tree/program_tree.h"
#include "model/area/region.h"
#include "model/image/unreadable_files.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "platform/threads/worker_thread.h"
#include "player/preview/preview_run.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <iterator>

namespace {

// The refresh rate of the display the preview is shown on; 0 when there is none.
double displayRefreshRate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->refreshRate() : 0;
}

} // namespace

PreviewController::PreviewController(CItemToolbar& toolbar, CProgramTree& tree,
                                     ItemToolbarHost& host)
    : m_toolbar(toolbar)
    , m_tree(tree)
    , m_host(host)
    , m_document(tree.document())
{}

PreviewController::~PreviewController()
{
    if (running())
        endRun();
    delete m_window.data();
}

PreviewWindow* PreviewController::window() const
{
    return m_window;
}

void PreviewController::OnPreview()
{
    if (running()) {
        Stop();
        return;
    }
    // A thread of the last preview that did not end may still touch its area's frame data: no
    // new preview rebuilds it until every such thread has ended.
    if (m_threadsLeft) {
        if (!WorkerThread::joinKeptThreads(0))
            return;
        m_threadsLeft = false;
    }
    const int level = m_tree.GetSelectedIndices().GetLevel();
    if (level >= 0)
        Start(level == 0 ? Kind::Screen : Kind::Program);
}

void PreviewController::Start(Kind kind)
{
    CScreenView* view = m_host.programView();
    if (!view)
        return;
    const ItemIndex selection = m_tree.GetSelectedIndices();
    m_tree.CommitPropertyPane();
    m_host.EnableFramePanes(false);
    m_toolbar.UpdateButtonState(-1);
    CommitActiveEditor(m_document, selection);
    SyncProgramChecksFromTree(m_tree);
    if (!build(kind, selection.screen)) {
        m_host.EnableFramePanes(true);
        m_toolbar.UpdateButtonState(selection.GetLevel());
        return;
    }
    m_screen = selection.screen;
    logUnreadableFiles();
    const int period_ms = PreviewPeriod_ms(displayRefreshRate());
    m_run = kind == Kind::Program
                ? PreviewRun::startProgram(m_frames.front(), period_ms)
                : PreviewRun::startScreen(m_frames, screenProgramCount(), period_ms);
    // While the preview runs every button of the toolbar is off: the window has the Stop.
    m_toolbar.UpdateButtonState(-1);
    view->SetPreviewRunning(true);
    openWindow(*view, selection);
}

bool PreviewController::build(Kind kind, int screen)
{
    if (kind == Kind::Program) {
        if (!m_toolbar.BuildProgramPreview())
            return false;
        m_frames = {m_toolbar.programPreview()};
        return true;
    }
    if (!m_toolbar.BuildScreenPreview()) {
        // The programs built before the one that failed give their blocks back.
        freeFrameBlocks(m_toolbar.screenPreviews(), screen);
        m_toolbar.ClearPreviews();
        return false;
    }
    m_frames = m_toolbar.screenPreviews();
    return true;
}

int PreviewController::screenProgramCount() const
{
    const CScreen* screen = m_document.GetScreen(m_screen);
    return screen ? screen->GetProgramCount() : 0;
}

void PreviewController::logUnreadableFiles() const
{
    std::vector<ImageNotice> notices;
    for (const auto& frame : m_frames) {
        if (const CProgram* program = m_document.GetProgram(m_screen, frame->programIndex)) {
            std::ranges::move(UnreadableFileNotices(*program, frame->programIndex + 1),
                              std::back_inserter(notices));
        }
    }
    if (!notices.empty())
        m_host.LogNotices(notices);
}

bool PreviewController::suspendsPausedPlayers() const
{
    return m_run && m_run->suspendsPausedPlayers();
}

void PreviewController::Stop()
{
    if (!running())
        return;
    endRun();
    m_host.EnableFramePanes(true);
    CScreenView* view = m_host.programView();
    if (view)
        view->ResizeToScreen();
    m_toolbar.UpdateButtonState(m_tree.GetSelectedIndices().GetLevel());
    if (view)
        view->SetPreviewRunning(false);
    closeWindow();
}

void PreviewController::endRun()
{
    const bool ended = m_run->stop();
    m_run.reset();
    if (ended)
        freeFrameBlocks(m_frames, m_screen);
    else
        qWarning() << "a preview thread did not end; the areas keep their frame blocks";
    m_threadsLeft = !ended;
    m_frames.clear();
    m_sparePicture = QImage();
}

void PreviewController::freeFrameBlocks(const std::vector<std::shared_ptr<PreviewFrame>>& frames,
                                        int screen)
{
    for (const auto& frame : frames) {
        CProgram* program = m_document.GetProgram(screen, frame->programIndex);
        if (!program)
            continue;
        for (const auto& area : program->areas())
            area->FreeFrameData();
    }
}

void PreviewController::openWindow(CScreenView& view, const ItemIndex& item)
{
    auto* window = new PreviewWindow(m_document, view, item, m_toolbar.window());
    window->setOnClosed([this] { Stop(); });
    m_window = window;
    window->open();
}

void PreviewController::closeWindow()
{
    PreviewWindow* window = m_window;
    m_window = nullptr;
    if (!window)
        return;
    window->setOnClosed({});
    window->hide();
    // Later: this may run inside the window's own close handling.
    window->deleteLater();
}

void PreviewController::RelayFrame(int programIndex)
{
    const auto frame = std::ranges::find(m_frames, programIndex,
                                         [](const auto& each) { return each->programIndex; });
    if (!running() || frame == m_frames.end())
        return;
    const PreviewFrame& shown = **frame;
    QImage picture = TakePreviewPicture(*shown.planes, shown.zoom, shown.width, shown.height,
                                        std::move(m_sparePicture));
    // The canvas draws the picture and lets it go: this copy is then the only one, and the next
    // frame is taken into its pixels.
    m_sparePicture = picture;
    QObject* target = nullptr;
    if (m_window)
        target = m_window->canvas();
    else if (CScreenView* view = m_host.programView())
        target = view->canvas();
    sendMessage(target, kPreviewFrameMessage, 0, 0,
                PreviewFramePicture{std::move(picture), {m_screen, programIndex, -1}});
}
