#pragma once

// The choices a magic border offers, as both border choosers show them: the program parameter
// panel (a program's border) and the border plug-in's settings window (an area's border). The
// mode radios, the pattern pickers, the colour, speed and effect lists are the same in both, and
// the values the records keep are positions in these lists.

#include "plugin-api/border/border_pattern_catalog.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

class LanguageTexts;

enum BorderMode : int { kPurityMode = 0, kMotleyMode = 1, kCustomMode = 2, kTricolorMode = 3 };

// The patterns the pickers offer, those up to 8 dots wide, and the height of their pictures.
constexpr int kPurityListCount = 106;
constexpr int kMotleyListCount = 73;
constexpr int kTricolorListCount = 125;
constexpr int kPurityPictureHeight = 12;
constexpr int kMotleyPictureHeight = 12;
constexpr int kTricolorPictureHeight = 9;

// The speed list reads +9 ... +1, 0, -1 ... -9.
constexpr int kFastestSpeed = 9;
constexpr int kSpeedCount = 2 * kFastestSpeed + 1;
// The effect that an area which may not blink does not offer.
constexpr int kBlinkEffectPosition = 2;
// The colours a full-colour screen offers, and the list after a language change.
constexpr int kAllColours = 7;

struct ColourEntry
{
    QString text;
    QRgb rgb = 0;
};

struct EffectEntry
{
    QString text;
    int value = 0; // its position in the language list "MagicEffects"
};

// The controls of the border modes that are enabled while `mode` is chosen: the purity picker and
// its colour list, the motley picker, the custom pattern button or the tricolour picker; none for
// a mode outside the four. The radios, the speed and the effect are the window's own affair.
struct ModeControls
{
    bool purityPicker = false;
    bool colourList = false;
    bool motleyPicker = false;
    bool customButton = false;
    bool tricolorPicker = false;

    bool operator==(const ModeControls&) const = default;
};
ModeControls modeControls(int mode);

// How many colours a screen of `colorType` offers: 1 single, 3 two colours, 7 full colour, none
// for another type.
int colourCount(int colorType);
// The first `count` colours of the colour list, in the language of `texts`.
QList<ColourEntry> borderColours(const LanguageTexts& texts, int count);
// The effects, in the order of the language list; without blink when `withoutBlink`.
QList<EffectEntry> borderEffects(const LanguageTexts& texts, bool withoutBlink);
// "+9" ... "+1", "0", "-1" ... "-9".
QStringList speedTexts();
