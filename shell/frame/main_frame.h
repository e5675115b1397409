#pragma once

// CMainFrame: the one top-level window of Lumexa. It carries the menu bar, the status bar and
// four panes (toolbar pane on top, program tree on the left, property pane at the bottom, log
// pane on the right), receives the communication library's replies, relabels itself when the
// language changes and applies the application look. Its title is always "Lumexa". Its place on
// the desktop, maximised or not, and the height of its property pane are kept in the profile from
// one run to the next.

#include "model/project/item_index.h"
#include "platform/threads/window_message.h"
#include "shell/app/maker_notices.h"
#include "shell/frame/commands/command_frame.h"

#include <QColor>
#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>

class MakerNoticesFeed;
class CLogPane;
class CProgramTree;
class CScreenView;
class CLumexaApp;
class CPropertyPane;
class CScreen;
class CScreenNavigator;
class CItemToolbar;
class ControllerActivity;
class EditorEvents;
class FrameCommands;
class FrameStatusPanes;
class FrameToolbarHost;
class QUrl;
class WallClockWatcher;
class QDockWidget;
class QMenu;
class QProgressBar;

class CMainFrame : public QMainWindow, public MessageWindow, public CommandFrame
{
public:
    static constexpr int kMenuCount = 7;

    // The timer of the maker's notices; ControllerActivity has the others.
    static constexpr int kNoticeTimer = 3000;

    explicit CMainFrame(CLumexaApp& app);
    ~CMainFrame() override;

    // The look commands 205..219: style and palette, then the settings' nAppStyleID and the
    // profile's "ApplicationLook" remember it.
    void SetApplicationLook(unsigned look) override;
    unsigned applicationLook() const override { return m_look; }

    // Relabels the menu bar, the panes and the status text in the current language.
    void ApplyLanguage();
    void SetLanguageName(const QString& name) override { m_languageName = name; }
    QString languageName() const override { return m_languageName; }

    // Status pane 0: how the selected screen is connected; refreshes the property pane first
    // when asked.
    void UpdateConnectionStatus(ItemIndex selection, bool refreshPropertyPane) override;
    // The program tree's selection, which the tree's selection notices keep.
    ItemIndex selectedItem() const override { return m_selection; }
    void SetSelectedItem(ItemIndex selection) { m_selection = selection; }
    // The program tree pane, and the notices through which the editor's panes keep in step.
    CProgramTree* fileView() const override { return m_fileView; }
    EditorEvents& editorEvents() const override { return *m_editorEvents; }
    // The program view in the middle: the canvas and its toolbar.
    CScreenView* programView() const override { return m_view; }
    // The item toolbar in the pane at the top.
    CItemToolbar* itemToolBar() const { return m_itemToolBar; }
    // The selected screen (also for a selected program or area); null when none.
    CScreen* selectedScreen() const override;

    // The wall clock was set: the canvas redraws its item, so that a clock shows the new time, and
    // the controllers' clocks follow.
    void OnTimeChange();
    // The desktop's resolution or screens changed: the item toolbar is labelled and laid out
    // again for the new width.
    void OnDisplayChange();
    // Puts the window where it was when the program last closed, maximised if it was, with the
    // property pane as high as it was; false, leaving the window as it is, when no place was kept
    // or the kept one cannot be read.
    bool RestoreWindowPlacement();
    // Files dropped on the window: the first one is opened as a project.
    void OnDropFiles(const QList<QUrl>& urls);

    // The maker's notices: their texts rotate in status pane 3, their links and contacts sit
    // behind the help menu.
    const MakerNotices& notices() const override { return m_notices; }
    void SetNotices(MakerNotices notices);

    CLumexaApp& app() const override { return m_app; }
    CLogPane* logPane() const override { return m_logPane; }
    CPropertyPane* propertyPane() const override { return m_propertyWnd; }
    QMainWindow& frameWindow() override { return *this; }
    MessageWindow& messageWindow() override { return *this; }
    // The menus' commands and popup rules.
    FrameCommands& commands() const { return *m_commands; }
    PopupMenus& popups() const override;
    ServiceWindows& serviceWindows() const override;
    ParamsWindows& paramsWindows() const override;
    bool hasCommands() const { return m_commands != nullptr; }
    // The device operations, polling, time synchronisation and replies.
    ControllerActivity& activity() const override { return *m_activity; }
    // Writes every open screen and the open-file list (the program tree's Save all); tells the
    // user which files failed.
    void saveOpenScreens() override;
    // The pane with that id (327, 133, 328, 134); null for another id.
    QDockWidget* pane(int id) const override;
    QWidget* statusPane(int index) const override;
    QString statusPaneText(int index) const;
    // Status pane 2, the operation text; without a colour the pane keeps the one it has.
    void SetOperationText(const QString& text, std::optional<QColor> colour);
    QProgressBar* progressPane() const;
    const std::map<unsigned, int>& menuImageTable() const override { return m_menuImages; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnTimer(int id) override;

private:
    QDockWidget* createPane(int id, const QString& caption);
    void createMenus();
    void registerReplyHandlers();
    void createFileView();
    void createProgramView();
    // The screen navigator, wired to the service windows, the settings menu and the adverts.
    CScreenNavigator* createScreenPanel();
    void createItemToolBar();
    // Runs the command `id` of the menus now when its rule allows it (for commands that the
    // panes ask for).
    void runFrameCommand(unsigned id);
    void onSelectionChanged(ItemIndex selection);
    // After a read-back: the canvas takes the screen's new size and its tree node the picture of
    // its shape.
    void showReadBackScreen();
    void watchDisplayChanges();

    CLumexaApp& m_app;
    QList<QMenu*> m_menus;
    QDockWidget* m_toolbarPane = nullptr;
    QDockWidget* m_programTreePane = nullptr;
    QDockWidget* m_propertyPane = nullptr;
    CPropertyPane* m_propertyWnd = nullptr;
    std::unique_ptr<EditorEvents> m_editorEvents;
    CProgramTree* m_fileView = nullptr;
    CScreenView* m_view = nullptr;
    std::unique_ptr<FrameToolbarHost> m_toolbarHost;
    CItemToolbar* m_itemToolBar = nullptr;
    CLogPane* m_logPane = nullptr;
    std::unique_ptr<FrameStatusPanes> m_statusPanes;
    std::map<unsigned, int> m_menuImages;
    std::unique_ptr<MakerNoticesFeed> m_adverts;
    MakerNotices m_notices;
    QString m_languageName;
    ItemIndex m_selection;
    std::unique_ptr<FrameCommands> m_commands;
    std::unique_ptr<ControllerActivity> m_activity;
    WallClockWatcher* m_clockWatcher = nullptr;
    unsigned m_look = 0;
    int m_startLogPaneWidth = 0;
};
