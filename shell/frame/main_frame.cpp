#include "shell/frame/main_frame.h"

#include "comm/comm_library.h"
#include "controls/log/log_line.h"
#include "controls/message_box.h"
#include "controls/user_prompts.h"
#include "editor/canvas/canvas_toolbar.h"
#include "editor/canvas/screen_view.h"
#include "editor/editor_events.h"
#include "editor/program/program_settings_panel.h"
#include "editor/toolbar/item_toolbar_pane.h"
#include "editor/tree/program_tree.h"
#include "editor/tree/tree_commands.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "platform/profile.h"
#include "platform/threads/wall_clock_watcher.h"
#include "plugin-api/item/item_plugin.h"
#include "service/controller/screen_navigator.h"
#include "service/reply_texts.h"
#include "service/screen_target.h"
#include "service/sends/connection_sends.h"
#include "service/sends/controller_sends.h"
#include "shell/app/application.h"
#include "shell/app/maker_notices_feed.h"
#include "shell/app/splash_window.h"
#include "shell/app/user_folder_check.h"
#include "shell/devices/device_event_lines.h"
#include "shell/frame/app_look.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/frame_toolbar_host.h"
#include "shell/frame/commands/menus/settings_commands.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/reply_hub.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/frame_status_panes.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/log_pane/log_pane_width.h"
#include "shell/frame/menu_image_table.h"
#include "shell/frame/notice_rotation.h"
#include "shell/frame/property_pane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// Where the profile keeps the window's place (QWidget::saveGeometry, maximised state included).
const QString kWorkspaceSection = QStringLiteral("Workspace");
const QString kWindowPlacementKey = QStringLiteral("WindowPlacement");
// The property pane's height in pixels, as the user left the splitter above it.
const QString kPropertyPaneHeightKey = QStringLiteral("PropertyPaneHeight");

// Sees F12 wherever it is pressed in the program and leaves the key to the window it was pressed
// in: the multi-screen send window shows its own repeat controls with it.
class RepeatKeyWatcher : public QObject
{
public:
    RepeatKeyWatcher(std::function<void()> pressed, QObject* parent)
        : QObject(parent)
        , m_pressed(std::move(pressed))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
            m_pressed();
        return false;
    }

private:
    std::function<void()> m_pressed;
};

} // namespace

CMainFrame::CMainFrame(CLumexaApp& app)
    : QMainWindow(nullptr)
    , MessageWindow(this)
    , m_app(app)
    , m_look(unsigned(theSystemSettings().appStyleId))
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(GetProductName());
    resize(1200, 700);
    setMinimumSize(800, 600);
    CSplashWindow::ShowSplashScreen(this);
    SetApplicationLook(m_look);

    // The menus, the panes and the commands ask isBusy() while they are built.
    m_activity = std::make_unique<ControllerActivity>(app, *this);

    m_menuImages = BuildMenuImageTable();
    createMenus();
    m_statusPanes = std::make_unique<FrameStatusPanes>(*statusBar());
    // Before the panes: the screen panel cycles through the advert pictures.
    m_adverts = std::make_unique<MakerNoticesFeed>(GetAppDirectory(), GetUserDataDirectory(),
                                                   theSystemSettings().showMakerNotices);
    SetNotices(m_adverts->notices());
    // Pictures downloaded in the background join the screen panel's cycle.
    connect(m_adverts.get(), &MakerNoticesFeed::downloadsFinished, this,
            [this] { m_adverts->rebuildShownPictures(GetUserDataDirectory()); });
    m_toolbarPane = createPane(kToolbarPaneId, QString());
    m_programTreePane = createPane(kProgramTreePaneId, QStringLiteral("文件列表"));
    m_propertyPane = createPane(kPropertyPaneId, QStringLiteral("属性"));
    m_propertyWnd =
        new CPropertyPane(app.pluginHost(), app.document(), [this] { return m_languageName; });
    delete m_propertyPane->widget();
    m_propertyPane->setWidget(m_propertyWnd);
    createFileView();
    createProgramView();
    createItemToolBar();
    m_logPane = new CLogPane(app, this);
    m_startLogPaneWidth = ReadLogPaneWidth();

    addDockWidget(Qt::TopDockWidgetArea, m_toolbarPane);
    addDockWidget(Qt::BottomDockWidgetArea, m_propertyPane);
    addDockWidget(Qt::LeftDockWidgetArea, m_programTreePane);
    addDockWidget(Qt::RightDockWidgetArea, m_logPane);
    resizeDocks({m_logPane}, {m_startLogPaneWidth}, Qt::Horizontal);
    resizeDocks({m_toolbarPane, m_propertyPane}, {40, 215}, Qt::Vertical);
    resizeDocks({m_programTreePane}, {260}, Qt::Horizontal);
    // The log pane shows itself with the first line logged.
    m_logPane->hide();

    QFont menuFont = menuBar()->font();
    menuFont.setPixelSize(17);
    menuBar()->setFont(menuFont);

    registerReplyHandlers();
    m_clockWatcher = new WallClockWatcher([this] { OnTimeChange(); }, this);
    watchDisplayChanges();
    setAcceptDrops(true);

    SetTimer(ControllerActivity::kNetworkPollTimer, ControllerActivity::kNetworkPoll_ms);
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this,
            [this] { ApplyLanguage(); });
}

CMainFrame::~CMainFrame()
{
    // The service windows end their device operations as they go: the frame's members must
    // still be there.
    m_commands.reset();
}

void CMainFrame::createFileView()
{
    m_editorEvents = std::make_unique<EditorEvents>();
    m_fileView = new CProgramTree(m_app.document(), *m_editorEvents, desktopPrompts());
    delete m_programTreePane->widget();
    m_programTreePane->setWidget(m_fileView);

    EditorEvents& events = *m_editorEvents;
    events.setFrameCommandGate([this](unsigned id) {
        // The tree's find button opens the controller search, which no menu carries.
        return id == CProgramTree::kFindControllersCommand || m_commands->enabledNow(id);
    });
    connect(&events, &EditorEvents::storeEditor, this,
            [this](ItemIndex item) { m_propertyWnd->StoreEditorIntoRegion(item); });
    connect(&events, &EditorEvents::selectionChanged, this,
            [this](ItemIndex item) { onSelectionChanged(item); });
    connect(&events, &EditorEvents::frameCommandRequested, this,
            [this](unsigned id) { runFrameCommand(id); });
}

void CMainFrame::runFrameCommand(unsigned id)
{
    if (id == CProgramTree::kFindControllersCommand) {
        m_commands->service().ShowFindScreens();
        return;
    }
    // The rule is asked now: the item's state is only as fresh as the last opening of its menu.
    if (m_commands->enabledNow(id)) {
        QAction* command = m_commands->action(id);
        command->setEnabled(true);
        command->trigger();
    }
}

void CMainFrame::createProgramView()
{
    m_view = new CScreenView(
        m_app.document(), *m_fileView,
        [this](unsigned id) { QTimer::singleShot(0, this, [this, id] { runFrameCommand(id); }); },
        this);
    setCentralWidget(m_view);
    // The item editors tell the canvas of their changes; so does the program panel, through the
    // view.
    m_propertyWnd->SetCanvas(m_view->canvas());
    m_propertyWnd->SetPanels(createScreenPanel(),
                             new CProgramSettingsPanel(m_app.document(), m_view, m_propertyWnd));
    m_propertyWnd->CreatePluginEditors();
    // After the frame's own listener: the status texts first, then the canvas.
    connect(m_editorEvents.get(), &EditorEvents::selectionChanged, m_view,
            [this](ItemIndex item) { m_view->ShowItem(item); });
}

CScreenNavigator* CMainFrame::createScreenPanel()
{
    ScreenPanelLinks links;
    // Asked at each use: the service windows' host can be replaced.
    links.host = [this]() -> ServiceHost& { return m_commands->service().host(); };
    links.openScreenSettings = [this] { m_commands->settings().OnScreenParameters(); };
    links.openCommSettings = [this] { m_commands->service().ShowCommSettings(); };
    links.openTimeSettings = [this] { m_commands->service().ShowTimeSettings(); };
    links.openBrightness = [this] { m_commands->service().ShowBrightness(); };
    links.openTimedSwitch = [this] { m_commands->service().ShowTimedSwitch(); };
    links.openScreenTest = [this] { m_commands->service().ShowScreenTest(); };
    if (m_adverts->notices().loaded) {
        links.adverts = [this] {
            QList<AdvertSlide> slides;
            for (const NoticePicture& picture : m_adverts->shownPictures())
                slides.append({picture.picture, picture.companion});
            return slides;
        };
        links.advertPeriod_ms = m_adverts->notices().rotation_ms;
    }
    auto* panel = new CScreenNavigator(std::move(links));
    // F12 anywhere in the program shows the panel's repeat controls.
    new RepeatKeyWatcher(
        [panel = QPointer(panel)] {
            if (panel)
                panel->ShowRepeatControls();
        },
        this);
    return panel;
}

void CMainFrame::createItemToolBar()
{
    m_toolbarHost = std::make_unique<FrameToolbarHost>(*this);
    auto* body = new CItemToolbarPane(*m_fileView, *m_toolbarHost);
    delete m_toolbarPane->widget();
    m_toolbarPane->setWidget(body);
    m_itemToolBar = &body->toolBar();
    m_itemToolBar->SetApplicationLook(m_look);
    // After the frame's own listeners and the view's.
    CItemToolbar* toolBar = m_itemToolBar;
    connect(m_editorEvents.get(), &EditorEvents::selectionChanged, toolBar,
            [toolBar](ItemIndex item) {
                toolBar->ClearPreviews();
                toolBar->UpdateButtonState(item.GetLevel());
            });
    connect(m_editorEvents.get(), &EditorEvents::sendableProgramSelected, toolBar,
            [toolBar] { toolBar->EnableSendButton(); });
    connect(m_editorEvents.get(), &EditorEvents::screenTypeChanged, toolBar,
            [toolBar](int screenType) { toolBar->SetCrossScreenMode(screenType == 1); });
}

void CMainFrame::onSelectionChanged(ItemIndex selection)
{
    m_selection = selection;
    UpdateConnectionStatus(selection, true);
    m_fileView->LayoutCheckProgramBox();
}

void CMainFrame::registerReplyHandlers()
{
    // A transfer's reply ends the operation and begins the next frame's at once.
    onMessage(WM_DEVICE_REPLY, [this](const WindowMessage& message) {
        const DeviceOperation::ResumeDeferral deferral(m_activity->operation());
        return m_activity->replyHub().OnDeviceReply(message.wParam, message.lParam);
    });
    onMessage(WM_DEVICE_REPLY2, [this](const WindowMessage& message) {
        const DeviceOperation::ResumeDeferral deferral(m_activity->operation());
        return m_activity->replyHub().OnDeviceReply2(message.wParam, message.lParam);
    });
    onMessage(WM_DEVICE_DATA, [this](const WindowMessage& message) {
        const LRESULT result = m_activity->replyHub().OnReadBackReply(message);
        showReadBackScreen();
        return result;
    });
    onMessage(WM_MULTI_SEND_REPLY, [this](const WindowMessage& message) {
        return m_activity->replyHub().OnMultiSendReply(message);
    });
    onMessage(WM_PORT_DEVICE_LOST, [this](const WindowMessage& message) {
        return m_activity->replyHub().OnRemoveDevice(message);
    });
    onMessage(WM_COMM_REPLY_CONFLICT, [this](const WindowMessage& message) {
        if (const auto* conflict = std::any_cast<ReplyConflictNotice>(&message.payload))
            m_logPane->AddLogLine(operationTimePrefix() + ReplyConflictText(*conflict), kLogRed);
        return LRESULT(0);
    });
    onMessage(WM_COMM_TRANSFER_TAKERS, [this](const WindowMessage& message) {
        if (const auto* takers = std::any_cast<TransferTakersNotice>(&message.payload))
            m_activity->sendRoutine().LogImageTakers(*takers);
        return LRESULT(0);
    });
}

QDockWidget* CMainFrame::createPane(int id, const QString& caption)
{
    auto* pane = new QDockWidget(caption, this);
    pane->setObjectName(QStringLiteral("pane%1").arg(id));
    pane->setProperty("paneId", id);
    // Resized only: these panes neither float nor close.
    pane->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // The pane's own window takes this place once it is built.
    auto* placeholder = new QFrame(pane);
    placeholder->setFrameShape(QFrame::StyledPanel);
    placeholder->setBackgroundRole(QPalette::Base);
    placeholder->setAutoFillBackground(true);
    pane->setWidget(placeholder);
    return pane;
}

ServiceWindows& CMainFrame::serviceWindows() const
{
    return m_commands->service();
}

PopupMenus& CMainFrame::popups() const
{
    return m_commands->popups();
}

ParamsWindows& CMainFrame::paramsWindows() const
{
    return m_commands->params();
}

void CMainFrame::createMenus()
{
    for (int i = 0; i < kMenuCount; ++i)
        m_menus.append(menuBar()->addMenu(QString()));
    m_commands = std::make_unique<FrameCommands>(*this, m_menus);
}

CScreen* CMainFrame::selectedScreen() const
{
    return m_selection.screen >= 0 ? m_app.document().GetScreen(m_selection.screen) : nullptr;
}

QDockWidget* CMainFrame::pane(int id) const
{
    switch (id) {
    case kToolbarPaneId:
        return m_toolbarPane;
    case kProgramTreePaneId:
        return m_programTreePane;
    case kPropertyPaneId:
        return m_propertyPane;
    case kLogPaneId:
        return m_logPane;
    default:
        return nullptr;
    }
}

QWidget* CMainFrame::statusPane(int index) const
{
    return m_statusPanes->pane(index);
}

QString CMainFrame::statusPaneText(int index) const
{
    return m_statusPanes->paneText(index);
}

void CMainFrame::SetOperationText(const QString& text, std::optional<QColor> colour)
{
    m_statusPanes->SetOperationText(text, colour);
}

QProgressBar* CMainFrame::progressPane() const
{
    return m_statusPanes->progress();
}

void CMainFrame::SetApplicationLook(unsigned look)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_look = look;
    applyLookPreset(look);
    if (m_itemToolBar)
        m_itemToolBar->SetApplicationLook(look);
    update();
    m_app.profile().WriteProfileInt(kWorkspaceSection, QStringLiteral("ApplicationLook"),
                                    int(look));
    theSystemSettings().appStyleId = qint32(look);
    QApplication::restoreOverrideCursor();
}

void CMainFrame::ApplyLanguage()
{
    const QString menuTexts[kMenuCount] = {languageText(u"mFile"),    languageText(u"mSetting"),
                                           languageText(u"mOperate"), languageText(u"mTool"),
                                           languageText(u"mView"),    languageText(u"mLanguage"),
                                           languageText(u"mHelp")};
    for (int i = 0; i < m_menus.size() && i < kMenuCount; ++i)
        m_menus[i]->setTitle(menuTexts[i]);
    m_programTreePane->setWindowTitle(languageText(u"mFileView"));
    m_propertyPane->setWindowTitle(languageText(u"mPropertyWindow"));
    m_commands->UpdateLanguageTexts();
    m_fileView->LayoutCheckProgramBox();
    m_view->canvasToolBar()->UpdateLanguageTexts();
    m_itemToolBar->UpdateLanguageTexts();
    m_itemToolBar->SizeButtonsToContent();
    m_itemToolBar->LayoutButtons();
    m_view->UpdateCanvas();
    m_propertyWnd->OnLanguageChanged(selectedItem());
    m_logPane->UpdateLanguageTexts();
    UpdateConnectionStatus(selectedItem(), false);
}

void CMainFrame::UpdateConnectionStatus(ItemIndex selection, bool refreshPropertyPane)
{
    if (refreshPropertyPane)
        m_propertyWnd->ShowEditorForSelection(selection);
    QString text;
    CScreen* screen =
        selection.screen >= 0 ? m_app.document().GetScreen(selection.screen) : nullptr;
    if (screen) {
        switch (screen->communicationType) {
        case 0: {
            const auto& ports = m_app.devices().portDevices();
            if (BindSerialControllerOfModel(*screen, ports) == -1) {
                text = languageText(u"NoSerialConnection");
                break;
            }
            for (const CSerialDevice& device : ports) {
                if (device.comPort == screen->serialDeviceId) {
                    text = serialPortLabel(device.comPort, device.portName) + u"  " +
                           QString::number(device.baudRate) + u"  " + languageText(u"Open");
                    break;
                }
            }
            break;
        }
        case 2:
            text = languageText(u"CustomizeIP") + u':' +
                   (screen->controllerAddress.isEmpty()
                        ? languageText(u"NoAssociation")
                        : QString::fromLatin1(screen->controllerAddress));
            break;
        case 3:
            text = languageText(u"Simplify");
            break;
        case 4:
            text = QStringLiteral("WIFI");
            break;
        default:
            break;
        }
    }
    m_statusPanes->SetConnectionText(text);
}

void CMainFrame::SetNotices(MakerNotices notices)
{
    m_notices = std::move(notices);
    if (m_notices.loaded && !m_notices.texts.isEmpty())
        SetTimer(kNoticeTimer, m_notices.rotation_ms);
    else
        KillTimer(kNoticeTimer);
}

void CMainFrame::OnTimer(int id)
{
    if (id == kNoticeTimer)
        m_statusPanes->SetNoticeText(NextNotice(m_notices.texts));
    else
        m_activity->OnTimer(id);
}

void CMainFrame::saveOpenScreens()
{
    m_fileView->commands().SaveAll();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A later start may take over from here on.
    m_app.ReleaseSingleInstance();
    // A pane that was never shown keeps the width it started with.
    const int logPaneWidth = m_logPane->isHidden() ? m_startLogPaneWidth : m_logPane->width();
    m_app.profile().WriteProfileBinary(kWorkspaceSection, kWindowPlacementKey, saveGeometry());
    m_app.profile().WriteProfileInt(kWorkspaceSection, kPropertyPaneHeightKey,
                                    m_propertyPane->height());
    hide();
    // Every user bus file is written back, changed or not; one that fails keeps its old content.
    for (const QString& path : m_app.busControl().SaveAll())
        qWarning("The bus file %s was not written", qPrintable(path));
    // Nothing talks to the controllers from here on, not even a reply handled in a message box's
    // loop below: it must not arm the poll again.
    m_activity->Close();
    m_commands->service().CloseForQuit();
    KillTimer(kNoticeTimer);
    KillTimer(ControllerActivity::kTimeSyncTimer);
    delete m_clockWatcher;
    m_clockWatcher = nullptr;
    saveOpenScreens();
    const FileWriteResult saved = SaveSystemSettings(theSystemSettings());
    // Without a per-user folder the user was told at start.
    if (!saved && userFolderProblem().isEmpty()) {
        qWarning("The settings were not saved: %s", qPrintable(saved.error));
        showMessageBox(nullptr, languageText(u"SettingsNotSaved") + u'\n' + GetSettingsFilePath());
    }
    m_app.profile().sync();
    SaveLogPaneWidth(logPaneWidth);
    event->accept();
}

void CMainFrame::OnTimeChange()
{
    // The canvas stores and redraws its item as after an edit.
    if (m_view && m_view->canvas())
        postMessage(m_view->canvas(), WM_ITEM_CHANGED);
    m_activity->SyncTimeToScreens();
}

void CMainFrame::watchDisplayChanges()
{
    // A resolution change reaches the program as a change of a screen's geometry; a screen
    // plugged in or out changes the desktop too.
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { OnDisplayChange(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        OnDisplayChange();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { OnDisplayChange(); });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { OnDisplayChange(); });
}

void CMainFrame::OnDisplayChange()
{
    // Full labels again, sized to them; the layout decides anew whether they fit.
    m_itemToolBar->UpdateLanguageTexts();
    m_itemToolBar->LayoutButtons();
}

bool CMainFrame::RestoreWindowPlacement()
{
    const QByteArray placement =
        m_app.profile().GetProfileBinary(kWorkspaceSection, kWindowPlacementKey);
    if (placement.isEmpty() || !restoreGeometry(placement))
        return false;
    // The main window's layout keeps the canvas and the other panes their minimum.
    const int paneHeight =
        m_app.profile().GetProfileInt(kWorkspaceSection, kPropertyPaneHeightKey, 0);
    if (paneHeight > 0)
        resizeDocks({m_propertyPane}, {paneHeight}, Qt::Vertical);
    return true;
}

void CMainFrame::showReadBackScreen()
{
    const ItemIndex screenNode{m_selection.screen, -1, -1};
    const CScreen* screen = selectedScreen();
    if (!screen)
        return;
    m_view->ResizeToScreen();
    m_fileView->SetItemImage(screenNode, screen->screenType != 0 ? CProgramTree::kCrossScreenImage
                                                                 : CProgramTree::kScreenImage);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Opened once the drop is acknowledged: a message box's loop inside the drop would keep the
    // program the files came from waiting.
    QTimer::singleShot(0, this, [this, urls = event->mimeData()->urls()] { OnDropFiles(urls); });
    event->acceptProposedAction();
}

void CMainFrame::OnDropFiles(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    m_fileView->LoadProjectFile(path);
}
