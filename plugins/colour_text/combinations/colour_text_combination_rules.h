#pragma once

// The effect combination editor's rules, without its window: the name a new combination gets,
// when a step may be added, the steps a combination keeps when its rows are committed, the row
// numbers, and the in-place list's drop-down depth and scrolling.

#include "plugins/colour_text/effects/colour_text_effect_list.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace colour_text {

// `untitled`, followed by "_1" as often as it takes to differ from every name of `names`.
QString NewCombinationName(const QStringList& names, const QString& untitled);

// A step row that names no style yet: empty or the "Unselected" caption.
bool IsUnchosenStep(const QString& stepName, const QString& unselected);

// A step may be added only while every row names a style.
bool MayAddStep(const QStringList& stepNames, const QString& unselected);

// The steps of the rows that name a style, each referring to the first style of that display
// name (-1 when none has it).
std::vector<CombinationStep> CommittedSteps(const QStringList& stepNames, const QString& unselected,
                                            const std::vector<MovieStyle>& styles);

// Row numbers: the combination list's "% 2d" (" 1" .. "99", then as is).
QString CombinationRowNumber(int number);

// The depth of a drop-down of `itemCount` items opened over a cell: one cell more than its
// items, at most 11 cells.
int DropDownDepth(int cellHeight, int itemCount);

} // namespace colour_text
