#pragma once

// PreviewController: what the item toolbar's preview button does. With a screen selected the
// screen's ticked programs play one after another by their schedules; with a program or an area
// that program plays. While a preview runs, the main window's panes, the toolbar's buttons and
// the canvas toolbar are off and the preview window is open, modal; its Stop button, or closing
// it, ends the preview and gives everything back.
//
// The preview's threads post each composed frame to the toolbar, which hands it on here
// (RelayFrame): the picture is taken out of the shared planes and sent to the preview window's
// canvas, or to the view's canvas while no window is open.
//
// Ownership: the toolbar owns the controller and the preview records it builds. The controller
// shares the records of the running preview with the preview's threads, so the toolbar may forget
// its own (on a change of selection) without taking anything from a running preview. The areas'
// frame blocks stay the areas'; once the threads have ended, the controller gives them back to
// the plug-ins. It owns the preview window.

#include "model/project/item_index.h"
#include "player/preview/preview_frame_record.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <vector>

class CProgramTree;
class CProjectDocument;
class CScreenView;
class CItemToolbar;
class ItemToolbarHost;
class PreviewRun;
class PreviewWindow;

class PreviewController
{
public:
    PreviewController(CItemToolbar& toolbar, CProgramTree& tree, ItemToolbarHost& host);
    // Ends a running preview without touching the main window, which may be half gone.
    ~PreviewController();
    PreviewController(const PreviewController&) = delete;
    PreviewController& operator=(const PreviewController&) = delete;

    // The preview button: starts the preview of the selection. A call while a preview runs (the
    // button is then off) stops it rather than starting a second one.
    void OnPreview();
    // Ends the running preview and gives the main window back; nothing when none runs.
    void Stop();
    bool running() const { return m_run != nullptr; }
    // The open preview window; null when none.
    PreviewWindow* window() const;
    // The frames the running preview plays, one per program.
    const std::vector<std::shared_ptr<PreviewFrame>>& frames() const { return m_frames; }
    // Whether the running whole-screen preview suspends the players of a program whose turn is
    // over: on a screen of many programs, ticked or not.
    bool suspendsPausedPlayers() const;
    // A frame of program `programIndex` is ready: its picture goes to the preview window, or to
    // the view's canvas while no window is open. Nothing while no preview runs.
    void RelayFrame(int programIndex);

private:
    enum class Kind { Program, Screen };

    void Start(Kind kind);
    // The records of `kind` for the selection, as the toolbar builds them; false, with the user
    // told why, when there is nothing to play.
    bool build(Kind kind, int screen);
    // Ends the preview's threads and gives the areas' frame blocks back.
    void endRun();
    // Every program of the previewed screen, ticked or not.
    int screenProgramCount() const;
    // The files the previewed programs' areas name that cannot be read go to the log.
    void logUnreadableFiles() const;
    void freeFrameBlocks(const std::vector<std::shared_ptr<PreviewFrame>>& frames, int screen);
    void openWindow(CScreenView& view, const ItemIndex& item);
    void closeWindow();

    CItemToolbar& m_toolbar;
    CProgramTree& m_tree;
    ItemToolbarHost& m_host;
    // The document outlives the main window and so the toolbar.
    CProjectDocument& m_document;
    std::unique_ptr<PreviewRun> m_run;
    std::vector<std::shared_ptr<PreviewFrame>> m_frames;
    int m_screen = -1;
    QPointer<PreviewWindow> m_window;
    // The last picture relayed, whose pixels the next one reuses once the canvas has let it go.
    QImage m_sparePicture;
    // The last preview left threads running that may still touch its areas' frame data.
    bool m_threadsLeft = false;
};
