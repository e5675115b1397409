#pragma once

// What the clock editors' fields do alike, on the rules of clock_editor_rules.h: an area's
// position taken as it is typed, its size when the field is left or confirmed, and the font size
// box that keeps only digits and holds the size to its range when it is left. Each editor hands
// in its own record's fields; these read and set the widgets. And the controls every page builds
// alike, named after their control numbers, by which tests and messages find them.

#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/pending_entries_list.h"

class CColourComboBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace item_frame {

// A typed x or y in `edit`: `rect` takes it when the area still fits the screen there, and true
// is returned (the editor tells the program). A value that does not fit is not taken: the field
// shows the stored value again. A field that holds the stored value, or a number its validator
// still finds incomplete, changes nothing.
bool TakeTypedPosition(QLineEdit* edit, Axis axis, ItemRect& rect, const RegionDisplayInfo* display,
                       const RegionContext* context);
// How a size field shows a typed size that the rectangle held to its limits.
enum class HeldSize {
    Shown,
    Selected, // selected whole, for the user to see it was changed
};
// A width or height left or confirmed in `edit` (CommitAreaSize inside a border `border` dots
// wide); the field shows the size the rectangle keeps. True when the rectangle's size changed.
bool TakeTypedSize(QLineEdit* edit, Axis axis, ItemRect& rect, int border,
                   const RegionDisplayInfo* display, const RegionContext* context,
                   HeldSize held = HeldSize::Shown);

// Typing `typed` into the font size box keeps only its digits; an emptied box shows `stored`.
void KeepFontSizeDigits(QComboBox* box, const QString& typed, int stored);
// The size the box holds when it is left or confirmed, held to the font sizes; the box shows it.
int CommitFontSize(QComboBox* box);

// The field shows `value`, its caret at the end.
void ShowNumber(QLineEdit* edit, int value);
// The list selects the entry whose data is `value`; none when no entry has it.
void SelectData(QComboBox* box, int value);

void NameControl(QWidget* control, int id);
// `control`, named after its control number `id`, for building and naming in one expression.
template<typename Control> Control* Named(Control* control, int id)
{
    NameControl(control, id);
    return control;
}

// A list whose entries change with the language: it takes the width of its longest entry each
// time it is filled.
PendingEntriesList* NewTextList(QWidget* parent);
PendingEntriesList* NewTextList(QWidget* parent, int id);
// A colour list (newClockColourList) named `id`.
CColourComboBox* NewColourList(QWidget* parent, int id);
// A checkable button showing `letter` in bold, and in italic or underlined as asked, for one
// of the font's styles.
QPushButton* NewStyleButton(QWidget* parent, const QString& letter, bool italic, bool underline);

} // namespace item_frame
