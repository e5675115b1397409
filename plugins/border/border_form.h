#pragma once

// What the border settings window does, apart from its widgets: the lists it offers, the values
// its controls hold, the width check that guards every change of pattern or mode, and how the
// values go into the bound border record (StoreSettings). The window (border_page.h) only shows
// a BorderForm and hands the user's choices to these functions.
//
// A list shows the record's value when it lies within the list and nothing otherwise; a value it
// cannot show (a pattern wider than the lists offer) is kept as it is rather than lost. Only the
// colour is put back to the first one when the screen has no such colour, and a blink effect is
// dropped when the area may not blink.
//
// A custom pattern is what its strip shows (customBorderPreview): bytes that hold no pattern (of
// another size than they store, or larger than the custom border editor draws) are no usable
// pattern anywhere here: the width check refuses them and StoreSettings derives no width or length
// from them.

#include "plugin-api/border/border_choices.h"
#include "plugin-api/border/border_plugin.h"

#include <QByteArray>

#include <optional>

namespace border {

// The effect of a form whose effect list shows none.
constexpr int kNoEffect = -1;

// The values the window's controls hold.
struct BorderForm
{
    int mode = kPurityMode; // the radio group's
    int purityIndex = 0;
    int motleyIndex = 0;
    int tricolorIndex = 0;
    int colorIndex = 0; // position in the colour list
    int speed = 0;      // position in the speed list
    int effect = 0;     // the value of the chosen effect; kNoEffect when none is chosen
    // The height of the custom pattern shown: 0 without custom bytes, none for bytes that the
    // strip cannot show.
    std::optional<int> customHeight = 0;
};

// The form of a record being bound to a window that offers `colours` colours. A colour beyond
// them becomes the first one, in the record too.
BorderForm formFromSettings(BorderSettings& settings, int colours);

// StoreSettings: the values of `form` into `settings`, with the width and length of the chosen
// pattern (both 0 when the border is off).
void storeForm(const BorderForm& form, BorderSettings& settings);

// The width of the pattern that the mode of the radio group selects; none for a custom pattern
// that the strip cannot show.
std::optional<int> currentBorderWidth(const BorderForm& form);
// True when a border of `width` leaves room inside the area of `settings`: twice the width must
// stay below its width and its height. Never for no width.
bool borderWidthFits(std::optional<int> width, const BorderSettings& settings);

// The user picked `mode`. The radio group keeps it either way; when the width check passes the
// record takes it too and true comes back.
bool changeMode(BorderForm& form, BorderSettings& settings, int mode);
// The user picked pattern `index` in the list of `mode` (purity, motley or tricolour). When the
// width check passes, form and record take it and true comes back; otherwise the form goes back
// to the record's pattern.
bool changePattern(BorderForm& form, BorderSettings& settings, int mode, int index);

// What became of a custom pattern from the custom pattern editor.
enum class CustomPatternOutcome {
    Unchanged, // no pattern the window can show: the record stays as it was
    Refused,   // too wide for the area: the record stays as it was
    Stored,    // the record holds a new block with the bytes
};
// The custom pattern `bytes` for the record: its width is checked with the mode of the radio
// group; when it passes, a new block holds the bytes. The old block is left to the area's record,
// which releases it when the record is copied back (copyBorderWords).
CustomPatternOutcome acceptCustomPattern(BorderForm& form, BorderSettings& settings,
                                         const QByteArray& bytes);

} // namespace border
