#include "service/controller/brightness_form.h"

#include "model/project/screen_info.h"
#include "platform/local_time.h"
#include "protocol/command_packets.h"

#include <algorithm>

namespace {

int levelInRange(int level)
{
    return std::clamp(level, kLowestLevel, kHighestLevel);
}

} // namespace

int brightnessPercent(int level)
{
    return int(level / double(kHighestLevel) * 100);
}

BrightnessForm brightnessFormOf(const ScreenInfo& screen)
{
    BrightnessForm form;
    const bool knownMode = screen.brightnessMode >= kBrightnessModeFixed &&
                           screen.brightnessMode <= kBrightnessModeTimed;
    form.mode = knownMode ? screen.brightnessMode : kBrightnessModeFixed;
    form.fixedLevel = levelInRange(screen.defaultBrightness);
    const std::array use{screen.brightnessSlot0InUse, screen.brightnessSlot1InUse,
                         screen.brightnessSlot2InUse};
    const std::array level{screen.brightnessSlot0Value, screen.brightnessSlot1Value,
                           screen.brightnessSlot2Value};
    const std::array start{screen.brightnessSlot0Start, screen.brightnessSlot1Start,
                           screen.brightnessSlot2Start};
    for (std::size_t i = 0; i < form.rows.size(); ++i)
        form.rows[i] = {use[i] != 0, levelInRange(level[i]), timeOfDay(start[i])};
    return form;
}

void storeBrightnessForm(const BrightnessForm& form, ScreenInfo& screen)
{
    screen.brightnessMode = form.mode;
    screen.defaultBrightness = form.fixedLevel;
    const std::array use{&screen.brightnessSlot0InUse, &screen.brightnessSlot1InUse,
                         &screen.brightnessSlot2InUse};
    const std::array level{&screen.brightnessSlot0Value, &screen.brightnessSlot1Value,
                           &screen.brightnessSlot2Value};
    const std::array start{&screen.brightnessSlot0Start, &screen.brightnessSlot1Start,
                           &screen.brightnessSlot2Start};
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
        *use[i] = form.rows[i].use ? 1 : 0;
        *level[i] = form.rows[i].level;
        *start[i] = secondsOfDay(form.rows[i].start);
    }
}

BrightnessSetting brightnessSettingOf(const BrightnessForm& form)
{
    BrightnessSetting setting;
    setting.mode = std::uint8_t(form.mode);
    setting.defaultLevel = std::uint8_t(form.fixedLevel);
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
        setting.useFlags[i] = form.rows[i].use ? 1 : 0;
        setting.levels[i] = std::uint8_t(form.rows[i].level);
        setting.times_s[i] = secondsOfDay(form.rows[i].start);
    }
    return setting;
}
