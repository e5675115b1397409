#pragma once

// The main frame's ways into the screen parameter wizard: the screen parameters of the selected
// screen (command 32787, F5, the screen navigator), a new normal screen (32849, Ctrl+N) and a new
// cross-shaped screen (32921). FrameParamsHost is what the wizard reaches of the program: the
// document and the program tree, the found controllers, the send routine and its device
// operation, the reply texts, and the panes that show a changed screen again.
//
// FrameCommands owns ParamsWindows; it owns the host, which the wizard borrows while it is open.

#include "params/params_host.h"
#include "service/sends/connection_sends.h"

#include <QObject>

#include <memory>

class CommandFrame;
class QWidget;

class FrameParamsHost : public ParamsHost
{
public:
    explicit FrameParamsHost(CommandFrame& frame);

    CProjectDocument* document() override;
    int selectedScreenIndex() const override;
    bool hasSerialControllers() const override;
    bool hasNetworkControllers() const override;
    int findPortDevice(int cardType) const override;
    bool busy() const override;
    bool sendFile(int operation, const QByteArray& parameter, QObject* replyWindow) override;
    ParamsSendResult sendParameterCommand(QObject* replyWindow, std::uint8_t code) override;
    QString replyText(const WindowMessage& reply) override;
    void endDeviceOperation() override;
    // The last configuration is the file lastconfig.srcd of the user's UserScreenConfig folder.
    std::optional<ScreenInfo> lastConfiguration() override;
    void keepLastConfiguration(const ScreenInfo& params) override;
    void addNewScreen(const ScreenInfo& params) override;
    void screenParametersChanged(int screen) override;
    // The Smart sends, over service/sends/smart_sends.h; a refusal is told in a message box.
    ParamsSendResult SendSmartParameter(QObject* replyWindow, const CSmartSettings& record,
                                        const QByteArray& batch) override;
    ParamsSendResult SendSmartParameterBlock(QObject* replyWindow, const CSmartSettings& record,
                                             const QByteArray& block, int* pendingBlocks) override;
    ParamsSendResult SendSmartFile(QObject* replyWindow, const CSmartSettings& record,
                                   const QString& name) override;
    ParamsSendResult SendSmartQuery(QObject* replyWindow, const CSmartSettings& record) override;
    ParamsSendResult SendSmartExit(QObject* replyWindow, const CSmartSettings& record) override;
    std::vector<SmartDeviceEntry> smartDevices() const override;
    void suspendPolling() override;
    void resumePolling() override;
    QString resourceFolder() const override;
    UserPrompts& prompts() override;

private:
    // Tells a refusal of a Smart send and hands the result on.
    ParamsSendResult toldSmartResult(const SendResult& sent);

    CommandFrame& m_frame;
};

class ParamsWindows : public QObject
{
public:
    explicit ParamsWindows(CommandFrame& frame);
    ~ParamsWindows() override;

    // The wizard, modal over `parent`, for the document's screen `screen`, or for a new screen of
    // `screenType` (screen -1). True when it ended with Finish.
    bool RunWizard(QWidget* parent, int screen, int screenType);
    // A new screen of `screenType` through the wizard: nothing while a device operation runs, the
    // password first when the parameters are locked.
    void OnNewScreen(int screenType);

    FrameParamsHost& host() const { return *m_host; }

private:
    CommandFrame& m_frame;
    std::unique_ptr<FrameParamsHost> m_host;
};
