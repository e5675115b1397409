#include "plugin-api/border/border_choices.h"

#include "plugin-api/language_texts.h"

namespace {

constexpr int kSingleColour = 0;
constexpr int kTwoColours = 1;
constexpr int kFullColour = 2;

} // namespace

ModeControls modeControls(int mode)
{
    ModeControls enabled;
    enabled.purityPicker = enabled.colourList = mode == kPurityMode;
    enabled.motleyPicker = mode == kMotleyMode;
    enabled.customButton = mode == kCustomMode;
    enabled.tricolorPicker = mode == kTricolorMode;
    return enabled;
}

int colourCount(int colorType)
{
    switch (colorType) {
    case kSingleColour:
        return 1;
    case kTwoColours:
        return 3;
    case kFullColour:
        return kAllColours;
    default:
        return 0;
    }
}

QList<ColourEntry> borderColours(const LanguageTexts& texts, int count)
{
    // "Orange" names the colour of red and blue LEDs together.
    const QList<ColourEntry> all = {
        {texts.GetText(u"Red"), qRgb(255, 0, 0)},       {texts.GetText(u"Green"), qRgb(0, 255, 0)},
        {texts.GetText(u"Yellow"), qRgb(255, 255, 0)},  {texts.GetText(u"Blue"), qRgb(0, 0, 255)},
        {texts.GetText(u"Orange"), qRgb(255, 0, 255)},  {texts.GetText(u"Cyan"), qRgb(0, 255, 255)},
        {texts.GetText(u"White"), qRgb(255, 255, 255)},
    };
    return all.first(qBound(0, count, int(all.size())));
}

QList<EffectEntry> borderEffects(const LanguageTexts& texts, bool withoutBlink)
{
    QList<EffectEntry> effects;
    int position = 0;
    for (const LanguageTextEntry& entry : texts.GetTextList(u"MagicEffects"))
        effects.append({entry.text, position++});
    if (withoutBlink && effects.size() > kBlinkEffectPosition)
        effects.removeAt(kBlinkEffectPosition);
    return effects;
}

QStringList speedTexts()
{
    QStringList texts;
    for (int speed = kFastestSpeed; speed >= -kFastestSpeed; --speed)
        texts.append(speed > 0 ? QStringLiteral("+%1").arg(speed) : QString::number(speed));
    return texts;
}
