#pragma once

// CLumexaApp: the one application object of Lumexa. It owns what lives for the whole run: the
// item and border plug-in host, the communication library, the document, the lists of found
// controllers, the profile and the main frame. It keeps one Lumexa per user session, loads the
// program's fonts, runs the start-up and hands the main frame and the log pane to the
// communication library.
//
// main() builds it and hands it to RunLumexa(): it claims the session, loads the fonts and runs
// InitInstance(); the main frame's close steps save what the user changed; ExitInstance() ends
// the run.

#include "comm/comm_library.h"
#include "model/project/project_document.h"
#include "params/hardware_files/bus_store.h"
#include "platform/app_folders.h"
#include "platform/profile.h"
#include "shell/app/item_plugin_host.h"
#include "shell/app/private_fonts.h"
#include "shell/app/single_instance_guard.h"
#include "shell/devices/device_lists.h"

#include <functional>
#include <memory>
#include <optional>

class CMainFrame;

class CLumexaApp
{
public:
    // The folders are those of the installation unless a test names others.
    explicit CLumexaApp(const QString& pluginFolder = GetPluginDirectory(),
                        const QString& sessionFolder = SingleInstanceGuard::defaultFolder());
    ~CLumexaApp();
    CLumexaApp(const CLumexaApp&) = delete;
    CLumexaApp& operator=(const CLumexaApp&) = delete;

    // True for the first Lumexa of the session. False when another one runs: it was asked to
    // come forward, and this process ends with exit code 0.
    bool ClaimSingleInstance();
    // Called by the main frame when it closes.
    void ReleaseSingleInstance();
    // The program's fonts of the resource folder, for this process only.
    void LoadPrivateFonts();

    // A project file named on the command line (absolute), opened by InitInstance after the
    // projects of the open-file list; empty for none.
    void SetStartupProject(const QString& path) { m_startupProject = path; }
    // The start-up: obsolete files, language, main frame (hidden), first-run screen, project
    // folders, communication, the frame in the current language and look, shown, the shipped
    // plug-ins missing from the plug-in folder named in the log pane, the projects of the
    // open-file list reopened and the command line's project opened. False when the program
    // cannot run.
    bool InitInstance();
    // The last steps after the main frame closed; returns the exit code.
    int ExitInstance(int status);

    // Builds the main frame (hidden) and hands it and its log pane to the communication library.
    CMainFrame* CreateMainFrame();
    void StartCommThreads();
    // On a first run (no open-file list, or its first project is gone) the document gets a
    // screen to start with. `openFiles`: the paths of the open-file list
    // (CProjectDocument::ReadOpenFileList).
    void CheckFirstRunConfig(const QStringList& openFiles);

    // Every packet the shell hands to the communication library passes here, in the library's
    // two forms: without the flag (clock settings, searches, the search dialog's read-backs) and
    // with it (true for the frames of a firmware transfer). A test puts a recorder in the
    // library's place; it gets nullopt for the form without the flag, and each later frame of a
    // chained transfer when the shell learns that the library sent it.
    using PacketSender =
        std::function<void(const PacketType& packet, std::optional<bool> firmware)>;
    void SetPacketSender(PacketSender sender) { m_packetSender = std::move(sender); }
    void SendPacket(const PacketType& packet);
    void SendPacket(const PacketType& packet, bool firmware);
    // The first frame of a transfer, with the frames that follow it: the library sends each of
    // those itself once the controller accepted the one before (CCommLibrary::SendTransfer).
    void SendTransfer(const PacketType& first, std::shared_ptr<TransferChain> rest, bool firmware);
    // The library has sent `packet`, the next frame of a chained transfer, on its own; a test's
    // recorder sees it here, as if it were handed over now.
    void ChainedPacketSent(const PacketType& packet, bool firmware);

    CMainFrame* mainFrame() const { return m_mainFrame.get(); }
    CItemPluginHost& pluginHost() { return m_pluginHost; }
    CCommLibrary& comm() { return m_comm; }
    CProjectDocument& document() { return m_document; }
    DeviceLists& devices() { return m_devices; }
    Profile& profile() { return m_profile; }
    // The bus files, loaded at start-up and written back when the main frame closes.
    CBusStore& busControl() { return m_busControl; }

    bool AddPortDevice(const CSerialDevice& device);
    bool AddNetworkDevice(const CNetworkDevice& device);
    std::vector<CNetworkDevice>::iterator FindNetworkDevice(const std::string& ipAddress,
                                                            const std::string& macAddress);
    int FindPortDevice(int cardType) const;

private:
    void reopenOpenFiles();
    void openStartupProject();
    void reportMissingPlugins();

    // Members in order of construction. After the main frame the fonts go first, and the plug-in
    // host last of all.
    QString m_pluginFolder;
    QString m_startupProject;
    CItemPluginHost m_pluginHost;
    CCommLibrary m_comm;
    DeviceLists m_devices;
    SingleInstanceGuard m_guard;
    Profile m_profile;
    CProjectDocument m_document;
    CBusStore m_busControl;
    std::unique_ptr<CMainFrame> m_mainFrame;
    PacketSender m_packetSender;
    PrivateFonts m_fonts;
};

// What main() runs once the QApplication exists: one Lumexa per session, the fonts, the start-up,
// then `eventLoop` (QApplication::exec) and the last steps. Returns the exit code: 0 when
// another Lumexa of the session was brought forward instead.
int RunLumexa(CLumexaApp& app, const std::function<int()>& eventLoop);

// Deletes the files of earlier versions that must not be read any more: "language/Turkce.dll"
// and "BusFile/Bus-0.xml" .. "Bus-5.xml" of `appFolder`. Failures are ignored.
void RemoveObsoleteFiles(const QString& appFolder);
// True when the first of the open-file list's paths (CProjectDocument::ReadOpenFileList) names an
// existing file; false means the program runs for the first time (or lost its projects).
bool IsOpenFileListUsable(const QStringList& openFiles);
