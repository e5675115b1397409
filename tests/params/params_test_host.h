#pragma once

// A host for the screen parameter wizard in tests and benchmarks: a document of its own, a
// resource folder the caller names, recorded sends and operation ends, and recorded prompts.

#include "controls/user_prompts.h"
#include "model/project/project_document.h"
#include "model/project/screen_info.h"
#include "params/params_host.h"
#include "params/smart/smart_settings.h"

#include <vector>

namespace testsupport {

class TestParamsPrompts : public UserPrompts
{
public:
    std::vector<QString> told;

    void Tell(QWidget*, const QString& key, const QString&) override { told.push_back(key); }
    void TellAfter(QWidget*, const QString&, const QString& key) override { told.push_back(key); }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    PromptAnswer AskYesNoCancel(QWidget*, const QString&) override { return PromptAnswer::Cancel; }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }
};

class TestParamsHost : public ParamsHost
{
public:
    struct SentFile
    {
        int operation = 0;
        QByteArray parameter;
        QObject* replyWindow = nullptr;
    };

    // One Smart send: its kind ("parameter", "block", "file", "query", "exit"), the controller
    // the record chose, and what it carried (the batch, the block, the name as UTF-8).
    struct SmartSend
    {
        QString kind;
        QString deviceId;
        int deviceMedium = 0;
        QByteArray data;
        QObject* replyWindow = nullptr;
    };

    // The document's screens; `withDocument` false makes a host without one.
    CProjectDocument doc;
    bool withDocument = true;
    int selectedScreen = -1;
    int portOfModel = -1;
    bool operationRunning = false;
    QString resources;
    std::optional<ScreenInfo> lastConfig;
    std::vector<ScreenInfo> kept;
    std::vector<SentFile> sentFiles;
    std::vector<std::uint8_t> sentCommands;
    std::vector<ScreenInfo> addedScreens;
    std::vector<int> changedScreens;
    int operationsEnded = 0;
    std::vector<SmartSend> smartSends;
    std::vector<SmartDeviceEntry> devices;
    // What the next block send reports as its pieces to acknowledge.
    int blockPieces = 1;
    bool pollingSuspended = false;
    int pollingResumed = 0;
    TestParamsPrompts testPrompts;

    CProjectDocument* document() override { return withDocument ? &doc : nullptr; }
    int selectedScreenIndex() const override { return selectedScreen; }
    bool hasSerialControllers() const override { return false; }
    bool hasNetworkControllers() const override { return false; }
    int findPortDevice(int) const override { return portOfModel; }
    bool busy() const override { return operationRunning; }
    bool sendFile(int operation, const QByteArray& parameter, QObject* replyWindow) override
    {
        sentFiles.push_back({operation, parameter, replyWindow});
        return true;
    }
    ParamsSendResult sendParameterCommand(QObject*, std::uint8_t code) override
    {
        sentCommands.push_back(code);
        return {true, {}};
    }
    QString replyText(const WindowMessage& reply) override
    {
        return QStringLiteral("reply %1 %2").arg(reply.wParam).arg(reply.lParam);
    }
    void endDeviceOperation() override { ++operationsEnded; }
    std::optional<ScreenInfo> lastConfiguration() override { return lastConfig; }
    void keepLastConfiguration(const ScreenInfo& params) override { kept.push_back(params); }
    void addNewScreen(const ScreenInfo& params) override { addedScreens.push_back(params); }
    void screenParametersChanged(int screen) override { changedScreens.push_back(screen); }
    ParamsSendResult SendSmartParameter(QObject* replyWindow, const CSmartSettings& record,
                                        const QByteArray& batch) override
    {
        return recordSmart(QStringLiteral("parameter"), replyWindow, record, batch);
    }
    ParamsSendResult SendSmartParameterBlock(QObject* replyWindow, const CSmartSettings& record,
                                             const QByteArray& block, int* pendingBlocks) override
    {
        if (pendingBlocks)
            *pendingBlocks = blockPieces;
        return recordSmart(QStringLiteral("block"), replyWindow, record, block);
    }
    ParamsSendResult SendSmartFile(QObject* replyWindow, const CSmartSettings& record,
                                   const QString& name) override
    {
        return recordSmart(QStringLiteral("file"), replyWindow, record, name.toUtf8());
    }
    ParamsSendResult SendSmartQuery(QObject* replyWindow, const CSmartSettings& record) override
    {
        return recordSmart(QStringLiteral("query"), replyWindow, record, {});
    }
    ParamsSendResult SendSmartExit(QObject* replyWindow, const CSmartSettings& record) override
    {
        return recordSmart(QStringLiteral("exit"), replyWindow, record, {});
    }
    std::vector<SmartDeviceEntry> smartDevices() const override { return devices; }
    void suspendPolling() override { pollingSuspended = true; }
    void resumePolling() override
    {
        pollingSuspended = false;
        ++pollingResumed;
    }
    QString resourceFolder() const override { return resources; }
    UserPrompts& prompts() override { return testPrompts; }

private:
    ParamsSendResult recordSmart(const QString& kind, QObject* replyWindow,
                                 const CSmartSettings& record, const QByteArray& data)
    {
        smartSends.push_back({kind, record.deviceId, record.deviceMedium, data, replyWindow});
        return {true, {}};
    }
};

} // namespace testsupport
