#include "plugins/border/border_form.h"

#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"
#include "plugins/border/border_render.h"

#include <cstring>
#include <limits>

namespace border {

namespace {

// The index field of the record and of the form that the pattern list of `mode` edits.
int* recordIndex(BorderSettings& settings, int mode)
{
    switch (mode) {
    case kPurityMode:
        return &settings.purityIndex;
    case kMotleyMode:
        return &settings.motleyIndex;
    case kTricolorMode:
        return &settings.tricolorIndex;
    default:
        return nullptr;
    }
}

int* formIndex(BorderForm& form, int mode)
{
    switch (mode) {
    case kPurityMode:
        return &form.purityIndex;
    case kMotleyMode:
        return &form.motleyIndex;
    case kTricolorMode:
        return &form.tricolorIndex;
    default:
        return nullptr;
    }
}

QByteArray recordCustomBytes(const BorderSettings& settings)
{
    return customPatternBytes(settings.customData, settings.customLength);
}

// The size of custom pattern `bytes` as the strip shows it: 0 x 0 without bytes, none for bytes
// that the strip cannot show.
std::optional<PatternSize> shownCustomSize(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return PatternSize{};
    if (customBorderPreview(bytes).isNull())
        return std::nullopt;
    return customPatternSize(bytes);
}

std::optional<int> shownCustomHeight(const QByteArray& bytes)
{
    const std::optional<PatternSize> size = shownCustomSize(bytes);
    return size ? std::optional<int>(size->width) : std::nullopt;
}

PatternSize recordSize(const BorderForm& form, const BorderSettings& settings)
{
    // A mode outside the four keeps the record's size.
    return borderRecordSize(form.mode, form.purityIndex, form.motleyIndex, form.tricolorIndex,
                            recordCustomBytes(settings))
        .value_or(PatternSize{settings.width, settings.length});
}

} // namespace

BorderForm formFromSettings(BorderSettings& settings, int colours)
{
    if (settings.colorIndex < 0 || settings.colorIndex >= colours)
        settings.colorIndex = 0;
    BorderForm form;
    form.mode = settings.mode;
    form.purityIndex = settings.purityIndex;
    form.motleyIndex = settings.motleyIndex;
    form.tricolorIndex = settings.tricolorIndex;
    form.colorIndex = settings.colorIndex;
    form.speed = settings.speed;
    form.effect = settings.effect;
    form.customHeight = shownCustomHeight(recordCustomBytes(settings));
    return form;
}

void storeForm(const BorderForm& form, BorderSettings& settings)
{
    settings.mode = form.mode;
    settings.purityIndex = form.purityIndex;
    settings.motleyIndex = form.motleyIndex;
    settings.tricolorIndex = form.tricolorIndex;
    settings.speed = form.speed;
    settings.colorIndex = form.colorIndex;
    settings.effect = form.effect;
    if (!settings.enabled) {
        settings.width = settings.length = 0;
        return;
    }
    // A custom pattern whose block is missing, though its length is not, keeps the record's size.
    if (form.mode == kCustomMode && settings.customLength != 0 && !settings.customData)
        return;
    const PatternSize size = recordSize(form, settings);
    settings.width = size.width;
    settings.length = size.length;
}

std::optional<int> currentBorderWidth(const BorderForm& form)
{
    switch (form.mode) {
    case kPurityMode:
        return GetPatternInfo(kPurityPatterns, form.purityIndex);
    case kMotleyMode:
        return GetPatternInfo(kMotleyPatterns, form.motleyIndex);
    case kCustomMode:
        return form.customHeight;
    case kTricolorMode:
        return GetPatternInfo(kTricolorPatterns, form.tricolorIndex);
    default:
        return 0;
    }
}

bool borderWidthFits(std::optional<int> width, const BorderSettings& settings)
{
    if (!width)
        return false;
    const qint64 across = 2 * qint64(*width);
    return across < settings.areaWidth && across < settings.areaHeight;
}

bool changeMode(BorderForm& form, BorderSettings& settings, int mode)
{
    form.mode = mode;
    if (!borderWidthFits(currentBorderWidth(form), settings))
        return false;
    settings.mode = mode;
    return true;
}

bool changePattern(BorderForm& form, BorderSettings& settings, int mode, int index)
{
    int* chosen = formIndex(form, mode);
    int* stored = recordIndex(settings, mode);
    if (!chosen || !stored)
        return false;
    *chosen = index;
    if (!borderWidthFits(currentBorderWidth(form), settings)) {
        *chosen = *stored;
        return false;
    }
    *stored = index;
    return true;
}

CustomPatternOutcome acceptCustomPattern(BorderForm& form, BorderSettings& settings,
                                         const QByteArray& bytes)
{
    const std::optional<int> height = shownCustomHeight(bytes);
    if (!height || *height == 0 || bytes.size() > std::numeric_limits<std::int32_t>::max())
        return CustomPatternOutcome::Unchanged;
    BorderForm checked = form;
    checked.customHeight = height;
    if (!borderWidthFits(currentBorderWidth(checked), settings))
        return CustomPatternOutcome::Refused;
    auto* block = static_cast<std::uint8_t*>(AllocBuffer(int(bytes.size()), 0));
    if (!block)
        return CustomPatternOutcome::Unchanged;
    std::memcpy(block, bytes.constData(), size_t(bytes.size()));
    // The old block stays: the area's record still names it until the record is copied back.
    settings.customData = block;
    settings.customLength = std::int32_t(bytes.size());
    form.customHeight = height;
    return CustomPatternOutcome::Stored;
}

} // namespace border
