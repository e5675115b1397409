#pragma once

// The Smart side of a ParamsHost for commands that talk to no Smart controller: every Smart send
// sends nothing and no Smart controller is offered. A command that sends some of them overrides
// those.

#include "params/params_host.h"

class NoSmartParamsHost : public ParamsHost
{
public:
    ParamsSendResult SendSmartParameter(QObject*, const CSmartSettings&, const QByteArray&) override
    {
        return {};
    }
    ParamsSendResult SendSmartParameterBlock(QObject*, const CSmartSettings&, const QByteArray&,
                                             int* pendingBlocks) override
    {
        if (pendingBlocks)
            *pendingBlocks = 0;
        return {};
    }
    ParamsSendResult SendSmartFile(QObject*, const CSmartSettings&, const QString&) override
    {
        return {};
    }
    ParamsSendResult SendSmartQuery(QObject*, const CSmartSettings&) override { return {}; }
    ParamsSendResult SendSmartExit(QObject*, const CSmartSettings&) override { return {}; }
    std::vector<SmartDeviceEntry> smartDevices() const override { return {}; }
    void suspendPolling() override {}
    void resumePolling() override {}
};
