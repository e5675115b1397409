#pragma once

// Areas as the user adds them: placed where the item toolbar places a new area. Compiled into
// the tests of the plug-ins whose default content must show whole in the area it is given.

#include <QRect>

#include <vector>

class CProjectDocument;
class QImage;
class CRegion;

namespace clocktest {

// An area of `kind` added to `program` of `screen` of `doc`, at the place and size the toolbar
// gives a new area there; null when the document has no place for it or refuses the kind.
CRegion* addAreaAsTheToolbarDoes(CProjectDocument& doc, int screen, int program, int kind);

// Areas of `kind` added as the toolbar does to a new program of a new default screen of `doc`
// until the program has no free place for one more (a sensor kind: the one a program holds);
// then one more at the smallest size the program gives a new area of the kind.
std::vector<CRegion*> addAreasUntilTheScreenIsFull(CProjectDocument& doc, int kind);

// The dots of `picture` that are not black, and the smallest rectangle that holds them all (empty
// for none).
int litDots(const QImage& picture);
QRect litBounds(const QImage& picture);

} // namespace clocktest
