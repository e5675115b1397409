#pragma once

// The colour indexes that items keep for their texts and backgrounds: 0 red, 1 green, 2 yellow,
// 3 blue, 4 magenta (its caption key is "Orange"), 5 cyan, 6 white, 7 black. The lists of the
// item editors offer those that the area's screen shows; the clock plug-ins and the picture
// background settings share the rule.

#include <QList>
#include <QStringView>

// The colour indexes a screen of `colorType` shows: red; green and yellow on two colours; all
// eight on full colour.
QList<int> OfferedColorIndexes(int colorType);

// The language key of a colour index's caption: "Red", "Green", "Yellow", "Blue", "Orange" (drawn
// magenta), "Cyan", "White", "Black"; empty outside 0..7.
QStringView ColorCaptionKey(int index);
