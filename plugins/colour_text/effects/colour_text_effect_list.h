#pragma once

// The effect list of the multi-colour text editor: the built-in effects, then the styles the
// effect movie reports, then the user's effect combinations. An item's `Effect` is an index into
// it. This file holds the records and the rules that build the list; the combinations file is
// read and written by colour_text_combination_file.h.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

class LanguageTexts;

namespace colour_text {

// One animation of the effect movie.
struct MovieStyle
{
    std::uint16_t frame = 0;  // on the movie's main timeline, counted from 1
    std::uint16_t period = 0; // frames of the style's clip
    QString name;             // the target path of the style's clip
    QString displayText;      // the name, or its language-table text

    bool operator==(const MovieStyle&) const = default;
};

// One step of a combination: the style name it was written with and the index of that style in
// the style list (-1 while no style of that name is known).
struct CombinationStep
{
    QString effectName;
    int style = -1;

    bool operator==(const CombinationStep&) const = default;
};

// A named sequence of styles played one after the other.
struct EffectCombination
{
    QString name;
    std::vector<CombinationStep> steps;

    bool operator==(const EffectCombination&) const = default;
};

// The movie's reply is a style list when its command is "GetStyle", in any case.
bool IsStyleReply(QStringView command);

// The styles of a "GetStyle" reply: tokens "N:NAME" separated by commas (commas at both ends
// stripped first), N's low half the frame and its high half the period. The text after the last
// comma is not a style. Display texts are the names; see DisplayStyleNames.
std::vector<MovieStyle> ParseStyleReply(QStringView result);

// Each style shows the language-table text of its name when the table has a non-empty one.
void DisplayStyleNames(std::vector<MovieStyle>& styles, const LanguageTexts* texts);

// Every step refers to the first style whose name equals its text (case-sensitive), or to none.
void ResolveCombinations(std::vector<EffectCombination>& combinations,
                         const std::vector<MovieStyle>& styles);

// One entry of the effect list.
struct EffectListEntry
{
    enum class Kind { BuiltIn, Style, Combination };
    Kind kind = Kind::BuiltIn;
    QString text;
    int source = 0; // the index in its own list: built-ins, styles or combinations
};

// When the combinations follow the styles: the list refilled on its own shows them only beside
// at least two styles; the list rebuilt after the movie's style reply shows them always.
enum class CombinationsShown { WithTwoStyles, Always };

std::vector<EffectListEntry> BuildEffectList(const QStringList& builtIns,
                                             const std::vector<MovieStyle>& styles,
                                             const std::vector<EffectCombination>& combinations,
                                             CombinationsShown shown);

// The built-in effects' names: the language list "ChromaglyphEffects" in table order.
QStringList BuiltInEffectNames(const LanguageTexts& texts);

} // namespace colour_text
