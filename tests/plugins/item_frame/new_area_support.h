#pragma once

// A clock area as the user adds it: placed where the item toolbar places a new area. Compiled
// into the tests of the clocks whose default content must fit the area it is given.

class CProjectDocument;
class CRegion;

namespace clocktest {

// An area of `kind` added to `program` of `screen` of `doc`, at the place and size the toolbar
// gives a new area there; null when the document has no place for it or refuses the kind.
CRegion* addAreaAsTheToolbarDoes(CProjectDocument& doc, int screen, int program, int kind);

} // namespace clocktest
