#pragma once

// What the clock-type editors check and offer alike, apart from their widgets: the area
// rectangle and its size limits, the font size range, the font faces, and the colours a screen
// can show. Each editor applies these to its own record; a test drives them without a window.

#include "plugin-api/item/colour_indexes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

struct ItemRect;
struct RegionDisplayInfo;
struct RegionContext;

namespace item_frame {

// True when the rectangle keeps the program's margin from every screen edge. False without a
// display or context to check against.
bool RectangleFits(int x, int y, int width, int height, const RegionDisplayInfo* display,
                   const RegionContext* context);

// The size an area takes: at least 16 x 8 dots inside its border, at most the screen.
int ClampAreaWidth(int width, int border, int screenWidth);
int ClampAreaHeight(int height, int border, int screenHeight);

enum class Axis { Horizontal, Vertical };

// A typed x or y: `rect` takes it when the area still fits the screen there; true then.
bool ChangePosition(ItemRect& rect, Axis axis, int value, const RegionDisplayInfo* display,
                    const RegionContext* context);
// A width or height left or confirmed in its edit: a size that does not fit is refused (`rect`
// keeps its size); one that fits is clamped to the area's limits inside a border `border` dots
// wide and stored. Returns what the edit shows afterwards, the rectangle's size.
int CommitAreaSize(ItemRect& rect, int border, Axis axis, int value,
                   const RegionDisplayInfo* display, const RegionContext* context);

constexpr int kMinFontSize = 8;
constexpr int kMaxFontSize = 78;
int ClampFontSize(int size);
// The typed font size with every character that is not a digit removed.
QString FontSizeDigits(const QString& typed);

// The faces the digital and analog clocks offer: the installed faces less vertical ones (a
// leading '@') and less the first face beginning with each name of a list of faces that do not
// draw on LED dots; the program's own faces first.
QStringList ClockFontFaces(const QStringList& installed);
// The faces the count offers: the installed faces less vertical ones; the program's faces first.
QStringList HorizontalFontFaces(const QStringList& installed);
// The faces the calendar and the temperature offer: every installed face; the program's first.
QStringList AllFontFaces(const QStringList& installed);

// Binding an item shows its face and never changes it: the record keeps the name it holds, even
// one the list lacks, until the user chooses another face.
//
// The face the list selects for a stored name: the first that begins with it; -1 when none does.
int FaceIndexFor(const QStringList& faces, const QString& stored);
// The face the list shows for a stored face name the list lacks (a face this machine does not
// have, as a new area's default face): the face the screen draws it in (clock_fonts.h), the
// program's LED face when the list lacks that too, else the first face. -1 for an empty list.
int DrawnFaceIndex(const QStringList& faces, const QString& storedFace);
// The face the list selects for a stored face name: FaceIndexFor, else DrawnFaceIndex.
int SelectStoredFace(const QStringList& faces, const QString& storedFace);

// The colours a screen offers and their captions: the rule every item editor shares.
using ::ColorCaptionKey;
using ::OfferedColorIndexes;
// The colour box's entry for a stored index: the index when the screen shows it, else the first
// (red). The record keeps what it holds.
int ColorEntryFor(int storedIndex, int colorType);

} // namespace item_frame
