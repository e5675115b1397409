#pragma once

// What the digital clock's editor does apart from its widgets: the checks of the area rectangle,
// the ranges of spacing and font size, the font faces it offers, the time-difference lists and
// the colours a screen can show. The window (timer_editor.h) shows the bound record and hands the
// user's input to these functions; a test drives them without it.

#include "plugin-api/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/timer/timer_render.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace timer {

// True when the rectangle keeps the program's margin from every screen edge. False without a
// display or context to check against.
bool RectangleFits(int x, int y, int width, int height, const RegionDisplayInfo* display,
                   const RegionContext* context);

enum class Axis { Horizontal, Vertical };

// A typed x or y: the record takes it when the area still fits the screen there; true then.
bool ChangePosition(TimerItemParams& params, Axis axis, int value, const RegionDisplayInfo* display,
                    const RegionContext* context);
// A width or height left or confirmed in its edit: a size that does not fit is refused (the
// record keeps its size); one that fits is clamped to the area's limits and stored. Returns what
// the edit shows afterwards, the record's size.
int CommitAreaSize(TimerItemParams& params, Axis axis, int value, const RegionDisplayInfo* display,
                   const RegionContext* context);

// The size the area takes: at least 16 x 8 dots inside its border, at most the screen.
int ClampAreaWidth(int width, int border, int screenWidth);
int ClampAreaHeight(int height, int border, int screenHeight);

constexpr int kMaxLineSpace = 99;
constexpr int kMinFontSize = 8;
constexpr int kMaxFontSize = 78;
int ClampLineSpace(int space);
int ClampFontSize(int size);
// The typed font size with every character that is not a digit removed.
QString FontSizeDigits(const QString& typed);

// The faces the editor offers: the installed faces less vertical ones (a leading '@') and less
// the first face beginning with each name of a list of faces that do not draw on LED dots; the
// program's own faces first.
QStringList ClockFontFaces(const QStringList& installed);
// The face the list selects for a stored name: the first that begins with it; -1 when none does.
int FaceIndexFor(const QStringList& faces, const QString& stored);
// The face the list selects for the item; -1 for an empty list. An item whose stored face is not
// in the list names a face this machine lacks (a new area's default face most machines lack): it
// takes the program's LED face, in which the screen draws it anyway (else the first face).
int SelectItemFace(const QStringList& faces, TimerItemParams& params);

// The time-difference lists, largest first: 24 .. -24 hours and 60 .. -60 minutes.
QList<int> HourDifferences();
QList<int> MinuteDifferences();

// The colour indexes a screen of `colorType` shows: red; green and yellow on two colours; all
// eight on full colour.
QList<int> OfferedColorIndexes(int colorType);
// The colour box's entry for a stored index: the index when the screen shows it, else the first
// (red). The record keeps what it holds.
int ColorEntryFor(int storedIndex, int colorType);

} // namespace timer
