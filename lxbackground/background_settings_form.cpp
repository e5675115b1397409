#include "lxbackground/background_settings_form.h"

#include <algorithm>

namespace {

std::uint8_t byteOf(int value)
{
    return std::uint8_t(std::clamp(value, 0, kMaximumBackgroundByte));
}

} // namespace

BackgroundSettingsForm settingsFormOf(const ItemBackground& background)
{
    return BackgroundSettingsForm{background.bgEffectIndex, background.bgImgIndex,
                                  background.bgImgColorIndex, background.bgSpeedIndex,
                                  background.bgImgCount};
}

void storeSettingsForm(const BackgroundSettingsForm& form, ItemBackground& background)
{
    background.bgEffectIndex = byteOf(form.effect);
    background.bgImgIndex = byteOf(form.image);
    background.bgImgColorIndex = byteOf(form.colour);
    background.bgSpeedIndex = byteOf(form.speed);
    background.bgImgCount = byteOf(form.count);
}

int backgroundTypeIndex(const std::vector<ListedBackgroundType>& types, const QString& key)
{
    const auto found =
        std::find_if(types.begin(), types.end(),
                     [&](const ListedBackgroundType& type) { return type.key == key; });
    return found == types.end() ? -1 : int(found - types.begin());
}

int backgroundPictureCount(const ListedBackgroundType& type)
{
    const int count = type.kind == kBackgroundPack ? int(type.paths.size()) : 1;
    return std::min(count, kMaximumBackgroundByte);
}
