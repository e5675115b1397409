#pragma once

// ParamsHost: what the screen parameter wizard and its pages need of the program around them:
// the document, the program tree's selection, the controllers found so far, the main frame's send
// routine and its one device operation, the reply texts, the last configuration and the views
// that show a screen again after its parameters changed. The shell implements it over its main
// frame; the windows of this folder hold a reference and never reach the shell or the service
// windows themselves. Tests give their own.
//
// Everything is called on the user-interface thread. The host owns every object it hands out;
// the wizard keeps none of them beyond a call.

#include "platform/threads/window_message.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CProjectDocument;
class CSmartSettings;
class QObject;
class UserPrompts;
struct ScreenInfo;

// What a command send did: `sent`, or the language key of why not (empty when the send routine
// kept silent, as it does while another operation runs).
struct ParamsSendResult
{
    bool sent = false;
    QString reasonKey;
};

// A controller the Smart settings page can talk to: one whose model keeps Smart settings
// (CardTypeEntry::smart).
struct SmartDeviceEntry
{
    // Where it was found is given where it is known: `port` on a serial port, `address` on the
    // network.
    SmartDeviceEntry(QString identifier = {}, QString name = {}, int medium = 0, int port = -1,
                     QByteArray address = {})
        : identifier(std::move(identifier))
        , name(std::move(name))
        , medium(medium)
        , port(port)
        , address(std::move(address))
    {}

    QString identifier; // the controller's identifier text, the record's `deviceId`
    QString name;
    int medium = 0;     // 0 serial port, 1 network
    int port = -1;      // the serial port of a controller found on one
    QByteArray address; // the network address of a controller found on the network
};

class ParamsHost
{
public:
    virtual ~ParamsHost() = default;

    // The document the wizard edits; null while there is none (Finish then leaves the wizard open).
    virtual CProjectDocument* document() = 0;
    // The screen of the program tree's selection; -1 when none.
    virtual int selectedScreenIndex() const = 0;

    // Whether a controller was found on a serial port, and whether a card was found on the network.
    virtual bool hasSerialControllers() const = 0;
    virtual bool hasNetworkControllers() const = 0;
    // The port of the first controller found on a serial port whose model is `cardType`; -1 when
    // there is none.
    virtual int findPortDevice(int cardType) const = 0;

    // Whether a device operation runs.
    virtual bool busy() const = 0;
    // Runs device operation `operation` (deviceop numbers: 13 sends the screen parameter block
    // `parameter`, 7 reads the parameters back) of the main frame's send routine for the selected
    // screen; the replies go to `replyWindow`. The routine shows its own refusals and does nothing
    // while another operation runs. True when a frame went out.
    virtual bool sendFile(int operation, const QByteArray& parameter, QObject* replyWindow) = 0;
    // A one-byte control command (0x13 or 0xA4, by the medium) to the selected screen's
    // controller, answered to `replyWindow`. One that meets a running operation is not lost: it
    // waits as the one pending command (a newer one replaces it) and goes out once that operation
    // has ended; `sent` is then false without a reason (SendParameterCommandInTurn).
    virtual ParamsSendResult sendParameterCommand(QObject* replyWindow, std::uint8_t code) = 0;
    // The text of a controller reply that reached a wizard window (WM_USER+203 or WM_USER+206,
    // wParam the command answered, lParam the controller's code). It begins with the time prefix.
    virtual QString replyText(const WindowMessage& reply) = 0;
    // Ends the running device operation as the window that owned it: polling resumes, the frame's
    // time-out stops and its operation text is emptied.
    virtual void endDeviceOperation() = 0;

    // The parameters the wizard finished with last time; none when nothing was kept.
    virtual std::optional<ScreenInfo> lastConfiguration() = 0;
    virtual void keepLastConfiguration(const ScreenInfo& params) = 0;

    // Finish on a new screen: a screen node of the params' screen type in the program tree and a
    // screen with `params` in the document, its medium taken afresh from its controller model, a
    // serial screen not yet bound bound to a found controller of its model, a first program
    // (flagged on a cross-shaped screen); the new node is selected and the tree focused.
    virtual void addNewScreen(const ScreenInfo& params) = 0;
    // Finish on an existing screen, after the wizard copied the parameters into the screen and
    // its areas: the screen's tree image, the canvas, the screen navigator, the connection display
    // and the selected area's editor or program panel show it again.
    virtual void screenParametersChanged(int screen) = 0;

    // The Smart sends go to the controller the record chose (`deviceId`, `deviceMedium`); the
    // replies go to `replyWindow`. Nothing is sent, and nothing said, while the record has chosen
    // none ("ID" in any case, or the medium -1). A controller that is not found, or one without
    // an address, is told to the user by the host ("SmartControllerNotFound", "Relevance"); the
    // result carries that key too. No send begins a device operation.
    // Live commands: `batch` is a run of 7-byte commands (smart_commands.h), at most 255.
    virtual ParamsSendResult SendSmartParameter(QObject* replyWindow, const CSmartSettings& record,
                                                const QByteArray& batch) = 0;
    // A parameter block, in 1000-byte pieces; `pendingBlocks`, when given, is set to the number
    // of pieces the controller will acknowledge (0 when nothing was sent).
    virtual ParamsSendResult SendSmartParameterBlock(QObject* replyWindow,
                                                     const CSmartSettings& record,
                                                     const QByteArray& block,
                                                     int* pendingBlocks) = 0;
    // The controller's new name; the found controller's record takes it too.
    virtual ParamsSendResult SendSmartFile(QObject* replyWindow, const CSmartSettings& record,
                                           const QString& name) = 0;
    // Asks for the controller's parameter block; the answer reaches `replyWindow` as
    // WM_DEVICE_DATA with the query's code and the block as its data.
    virtual ParamsSendResult SendSmartQuery(QObject* replyWindow, const CSmartSettings& record) = 0;
    // Leaves the controller's Smart mode.
    virtual ParamsSendResult SendSmartExit(QObject* replyWindow, const CSmartSettings& record) = 0;
    // The controllers with a Smart memory found so far: those on serial ports, then those on
    // the network.
    virtual std::vector<SmartDeviceEntry> smartDevices() const = 0;
    // The main frame's polling timer and its timer 43561 stop while the Smart settings page
    // exists; resuming restarts polling (2000 ms) and, when the settings ask for it, 43561.
    virtual void suspendPolling() = 0;
    virtual void resumePolling() = 0;

    // The folder whose BusFile folder holds the built-in unit boards and whose images folder holds
    // the controller pictures.
    virtual QString resourceFolder() const = 0;
    virtual UserPrompts& prompts() = 0;
};
