#include "shell/app/application.h"

#include "controls/log/log_line.h"
#include "controls/message_box.h"
#include "editor/tree/program_tree.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/startup_heap.h"
#include "shell/app/first_run_screen.h"
#include "shell/app/shipped_plugins.h"
#include "shell/app/user_folder_check.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/window_centre.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

CLumexaApp::CLumexaApp(const QString& pluginFolder, const QString& sessionFolder)
    : m_pluginFolder(pluginFolder)
    , m_pluginHost(pluginFolder)
    , m_guard(sessionFolder)
{
    m_pluginHost.SetLanguageNameSource(
        [this] { return m_mainFrame ? m_mainFrame->languageName() : QString(); });
    m_devices.SetNewDeviceHandler([this] {
        if (m_mainFrame)
            m_mainFrame->activity().OnDeviceAdded();
    });
}

CLumexaApp::~CLumexaApp()
{
    // The frame and the editors inside it go before the plug-ins that made the editors.
    m_mainFrame.reset();
}

bool CLumexaApp::ClaimSingleInstance()
{
    return m_guard.Claim([this] {
        if (m_mainFrame)
            raiseWindow(m_mainFrame.get());
    });
}

void CLumexaApp::ReleaseSingleInstance()
{
    m_guard.Release();
}

void CLumexaApp::LoadPrivateFonts()
{
    m_fonts.Load(GetAppDirectory());
}

bool CLumexaApp::InitInstance()
{
    // The last session's projects are read while the main window is built.
    const QStringList openFiles = m_document.PrefetchOpenFileList();
    RemoveObsoleteFiles(GetAppDirectory());
    m_busControl.LoadAll();
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    // Without a per-user folder nothing the user changes can be kept: say so before any work.
    if (const QString problem = userFolderProblem(); !problem.isEmpty())
        showMessageBox(nullptr, languageText(problem));

    CMainFrame* frame = CreateMainFrame();
    CheckFirstRunConfig(openFiles);
    CreateProjectFolders();
    StartCommThreads();

    frame->SetLanguageName(theSystemSettings().languageName);
    frame->ApplyLanguage();
    // Where the user left it last time; centred on the first start.
    if (!frame->RestoreWindowPlacement())
        frame->move(centreOver(nullptr) - frame->rect().center());
    frame->SetApplicationLook(unsigned(theSystemSettings().appStyleId));
    frame->show();
    reportMissingPlugins();
    reopenOpenFiles();
    openStartupProject();
    return true;
}

void CLumexaApp::reopenOpenFiles()
{
    for (const OpenFileResult& result : m_document.LoadOpenFileList()) {
        // A project that is not reopened is named with the reason, without holding up the start.
        if (!result && m_mainFrame)
            m_mainFrame->logPane()->AddLogLine(result.messageLine(), kLogRed);
        if (!result.refusedPages.empty())
            showMessageBox(m_mainFrame.get(), languageText(OpenFileResult::refusedPagesKey()) +
                                                  u'\n' + result.refusedPagesText());
    }
    if (CProgramTree* tree = m_mainFrame ? m_mainFrame->fileView() : nullptr) {
        // The mode first: the nodes are built with their boxes, each ticked as its program was
        // saved.
        tree->SetCheckProgramState(theSystemSettings().checkProgramMode);
        tree->RebuildTree();
        m_document.RestoreTreeState(-1);
    }
}

void CLumexaApp::openStartupProject()
{
    // A project the last session reopened already is simply there: opening it again would
    // only tell the user it is open.
    if (m_startupProject.isEmpty() || m_document.IsFileOpen(m_startupProject))
        return;
    if (CProgramTree* tree = m_mainFrame ? m_mainFrame->fileView() : nullptr)
        tree->LoadProjectFile(m_startupProject);
}

void CLumexaApp::reportMissingPlugins()
{
    const QString notice = MissingPluginsNotice(MissingPlugins(m_pluginFolder, ShippedPlugins()));
    if (!notice.isEmpty() && m_mainFrame)
        m_mainFrame->logPane()->AddLogLine(notice, kLogRed);
}

int CLumexaApp::ExitInstance(int status)
{
    m_mainFrame.reset();
    return status;
}

CMainFrame* CLumexaApp::CreateMainFrame()
{
    if (!m_mainFrame)
        m_mainFrame = std::make_unique<CMainFrame>(*this);
    return m_mainFrame.get();
}

void CLumexaApp::StartCommThreads()
{
    if (!m_mainFrame)
        return;
    m_comm.SetMainWnd(m_mainFrame.get());
    m_comm.startNetworkSide(m_mainFrame->logPane());
    m_comm.BeginPortThread(m_mainFrame->logPane());
}

void CLumexaApp::CheckFirstRunConfig(const QStringList& openFiles)
{
    if (!IsOpenFileListUsable(openFiles))
        AddFirstRunScreen(m_document, m_devices);
}

void CLumexaApp::SendPacket(const PacketType& packet)
{
    if (m_packetSender)
        m_packetSender(packet, std::nullopt);
    else
        m_comm.SendPacket(packet);
}

void CLumexaApp::SendPacket(const PacketType& packet, bool firmware)
{
    if (m_packetSender)
        m_packetSender(packet, firmware);
    else
        m_comm.SendPacket(packet, firmware);
}

void CLumexaApp::SendTransfer(const PacketType& first, std::shared_ptr<TransferChain> rest,
                              bool firmware)
{
    if (m_packetSender)
        m_packetSender(first, firmware);
    else
        m_comm.SendTransfer(first, std::move(rest), firmware);
}

void CLumexaApp::ChainedPacketSent(const PacketType& packet, bool firmware)
{
    if (m_packetSender)
        m_packetSender(packet, firmware);
}

bool CLumexaApp::AddPortDevice(const CSerialDevice& device)
{
    return m_devices.AddPortDevice(device);
}

bool CLumexaApp::AddNetworkDevice(const CNetworkDevice& device)
{
    return m_devices.AddNetworkDevice(device, &m_document);
}

std::vector<CNetworkDevice>::iterator CLumexaApp::FindNetworkDevice(const std::string& ipAddress,
                                                                    const std::string& macAddress)
{
    return m_devices.FindNetworkDevice(ipAddress, macAddress);
}

int CLumexaApp::FindPortDevice(int cardType) const
{
    return m_devices.FindPortDevice(cardType);
}

int RunLumexa(CLumexaApp& app, const std::function<int()>& eventLoop)
{
    if (!app.ClaimSingleInstance())
        return 0;
    app.LoadPrivateFonts();
    if (!app.InitInstance())
        return 1;
    // The start is over once the events it posted have been handled.
    QTimer::singleShot(0, [] { SettleHeapAfterStart(); });
    return app.ExitInstance(eventLoop());
}

void RemoveObsoleteFiles(const QString& appFolder)
{
    QFile::remove(appFolder + QStringLiteral("/language/Turkce.dll"));
    for (int i = 0; i <= 5; ++i)
        QFile::remove(appFolder + QStringLiteral("/BusFile/Bus-%1.xml").arg(i));
}

bool IsOpenFileListUsable(const QStringList& openFiles)
{
    return !openFiles.isEmpty() && !openFiles.front().isEmpty() &&
           QFileInfo::exists(openFiles.front());
}
