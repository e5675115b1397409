#pragma once

// How the editors' drop-down lists take the width of their entries.

class QComboBox;

namespace item_frame {

// The drop-down of `list` as wide as its widest entry, after the list was filled. A hidden list
// is widened when it is next shown: the program makes its editors at start, hidden, and a
// drop-down costs its popup window and a measure of every entry.
void WidenDropDown(QComboBox* list);
// `list` takes the width of its longest entry each time it is filled, from when it is first
// shown on (its popup window is made only then); until then it takes that width when it shows.
void AdjustToContentsWhenShown(QComboBox* list);

} // namespace item_frame
