#include "params/smart/smart_settings_page_rules.h"

#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"

namespace {

QColor channelColour(int code)
{
    switch (code) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(0, 255, 0);
    case 3:
        return QColor(0, 0, 255);
    default:
        return QColor(0, 0, 0);
    }
}

} // namespace

int SmartPackedChannels(const CSmartSettings& record)
{
    const auto& order = record.channelOrder;
    return (order[0] & 3) | (order[1] & 3) << 2 | (order[2] & 3) << 4 | (order[3] & 3) << 6;
}

std::vector<QColor> SmartChannelSwatches(int colorType, int packed)
{
    const int shown = colorType == 0 ? 4 : colorType == 1 ? 2 : 1;
    std::vector<QColor> swatches;
    for (int channel = 0; channel < shown; ++channel)
        swatches.push_back(channelColour(packed >> (2 * channel) & 3));
    return swatches;
}

int SmartColourTypeEntry(int colorType)
{
    return colorType == 0 ? 2 : colorType == 1 ? 1 : 0;
}

std::uint8_t SmartColourTypeOfEntry(int entry)
{
    return entry == 0 ? 2 : entry == 1 ? 1 : 0;
}

int SmartLineCyclesEntry(std::int32_t lineCycles)
{
    for (int entry = 0; entry < 4; ++entry)
        if (kSmartLineCycles[entry] == lineCycles)
            return entry;
    return 0;
}

std::int32_t SmartLineCyclesOfEntry(int entry)
{
    return entry >= 1 && entry <= 3 ? kSmartLineCycles[entry] : kSmartLineCycles[0];
}

std::optional<QByteArray> SmartSendPayload(QByteArray payload, const CSmartSettings& record)
{
    if (payload.size() <= kSmartHeaderBytes)
        return std::nullopt;
    WriteSmartHeaderSettings(payload, record);
    return payload;
}
