#include "params/smart_seting_info.h"

SmartPatch CSmartSetingInfo::patch() const
{
    return {scanClock, colourCode, dataPolarity, oePolarity, decoder138, blanking};
}

CSmartSetingInfo& theSmartSetingInfo()
{
    static CSmartSetingInfo settings;
    return settings;
}
