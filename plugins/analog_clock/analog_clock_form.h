#pragma once

// What the analog clock's editor does apart from its widgets: which record fields the shared font
// and colour controls edit for the selected text, the offset steps of the texts and the background,
// the style switch, the lists the editor offers, where the background's page file lies, and the
// background picture made from the editor library's frames. The window (analog_clock_page.h) shows
// the bound record and hands the user's input to these functions; a test drives them without it.
// The rules all clocks share are in plugins/item_frame/clock_editor_rules.h.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/item/item_params_common.h"
#include "plugin-api/region_records.h"
#include "plugins/analog_clock/analog_clock_layout.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <climits>
#include <cstdint>

namespace analog_clock {

using item_frame::Axis;

// ---- The texts the shared font controls edit ----------------------------------------------

// The record's `Week` field: which text the font size, face, colour, bold and underline controls
// edit. Its value is also the text's bit in nBold, nUnderline and nUearType.
enum class EditedText : std::uint8_t { Week = 0, Date = 1, Numerals = 2 };

// The selected text; a stored value past the list counts as the week.
EditedText SelectedText(const DialItemParams& params);

// The record's fields of one text.
struct TextFields
{
    std::uint8_t& fontSize;
    QString& face;
    std::uint8_t& colour;
};
TextFields FieldsOf(DialItemParams& params, EditedText text);

bool TextBit(std::uint8_t bits, EditedText text);
std::uint8_t WithTextBit(std::uint8_t bits, EditedText text, bool on);

// ---- Dial styles --------------------------------------------------------------------------

constexpr int kDialStyleCount = 7;
// The language keys of the style list, by style.
QList<const char16_t*> DialStyleKeys();
// Style 0 draws mark discs of two radii; the others draw numerals inside a rim whose pen width
// the hour radius gives: the minute radius, its colour and its label do not apply.
bool UsesMarkDiscs(int style);
// The caption of the hour radius: "HourRadius" for the discs, "Round" for the rim.
const char16_t* HourRadiusKey(int style);
// The colour the first colour list edits: the rim's with numerals, the hour marks' with discs.
std::int32_t FirstListColour(const DialItemParams& params);
void SetFirstListColour(DialItemParams& params, int index);

// ---- Offsets ------------------------------------------------------------------------------

// The offsets the step buttons and spins edit.
enum class Offset { WeekX, WeekY, DateX, DateY, BackX, BackY };

// The smallest x offset of each text: further left the text would leave the face. The renderer
// finds them when it lays the texts out; without a layout nothing limits them.
struct TextLimits
{
    int smallestWeekX = INT_MIN;
    int smallestDateX = INT_MIN;
};

int OffsetValue(const DialItemParams& params, Offset offset);
// Sets an offset; an x offset of a text below its smallest is refused (false, the record keeps
// its value).
bool SetOffset(DialItemParams& params, Offset offset, int value, const TextLimits& limits);
// One step of a step button: `delta` added to the offset, under the same rule.
bool StepOffset(DialItemParams& params, Offset offset, int delta, const TextLimits& limits);

// The position labels: "(X : 3    Y : -1)" for a text, "   X : 3    Y : -1" for the background.
QString TextOffsetLabel(int x, int y);
QString BackgroundOffsetLabel(int x, int y);

// ---- Lists --------------------------------------------------------------------------------

// The time-difference lists, smallest first: -24 .. 24 hours and -59 .. 59 minutes.
QList<int> HourDifferences();
QList<int> MinuteDifferences();
// The date formats by nYearType, as the list shows them (the week languages are clockframe's).
QStringList DateFormatLabels();

// ---- The background's page file -----------------------------------------------------------

// The page file the background is edited in and rendered from: only the stored path's file name
// counts, and the file lies in `folder` (the per-user hypertext folder), so that a project from
// elsewhere can never make the editor write outside it. Empty when the stored path names no file.
QString PageFilePath(const QString& stored, const QString& folder);
// A name for a new page that no file in `folder` has yet.
QString FreshPageName(const QString& folder, const QDateTime& now);

// ---- The background picture ---------------------------------------------------------------

// The background picture made from `frameCount` frames of the editor library (`bytes`, each
// frame its colour planes of the area's content rows, each row starting at bit
// (x + border) mod 8): per frame width x height pixels of blue, green, red bytes, each row padded
// to 4 bytes, where width and height are the content's. A lit bit gives its channel 255; a
// single-colour screen shows red, a two-colour screen red, green and yellow. Empty when the
// frames do not fill the content.
QByteArray BackgroundPixels(const std::uint8_t* bytes, int length, int frameCount,
                            const ItemRect& rect, int border, int colorType);

// ---- The border words ---------------------------------------------------------------------

// The analog clock keeps its border words in another order than the border binding edits them.
ItemMagicBorder MagicBorderOf(const ItemMagicBorderWidthFirst& words);
void StoreMagicBorder(const ItemMagicBorder& border, ItemMagicBorderWidthFirst& words);

} // namespace analog_clock
