#pragma once

// The display and clear effect lists of the item editors, read from the language texts: each
// list's codes by position and the names it shows; and the effect codes with a meaning of their
// own in the editors.

#include "player/effects/effect_steps.h"

#include <QString>
#include <QStringList>

#include <vector>

class LanguageTexts;

// Effect codes with a meaning of their own in the editors, under the editors' names.
constexpr int kStillDisplay = effect::kShowAtOnce;
constexpr int kRandomEffect = effect::kRandom;
constexpr int kNoClear = effect::kNoClear;
constexpr int kContinuousLeft = effect::kMoveLeftContinuous;
constexpr int kContinuousRight = effect::kMoveRightContinuous;
constexpr int kContinuousUp = effect::kMoveUpContinuous;
// A continuous move has no dwell; any other display effect gets this one instead of none.
constexpr int kDefaultDwell_s = 3;

bool IsContinuousEffect(int displayEffect);

struct EffectList
{
    std::vector<int> codes; // by list position
    QStringList names;

    // The list position of a code; -1 when the list has none.
    int indexOf(int code) const;
};
// The display list: the "DisplayEffects" entries whose id is a code from 0 to 200; the clear
// list: the "ClearEffects" entries whose id is a code. Both ordered by code (stable), so that a
// language file lists its names in any order. Entries whose id is no number (the headings of the
// effect picker) are not effects and stay out.
EffectList DisplayEffectList(const LanguageTexts& texts);
EffectList ClearEffectList(const LanguageTexts& texts);
// The display effect's own name (used as the caption of the still, random and continuous
// choices); the code as text when the language has none.
QString DisplayEffectName(const LanguageTexts& texts, int code);
