#pragma once

// What the temperature item's editor does apart from its widgets: the correction and its range, the
// value's and the background text's positions and their spin steps, the centred value, the face the
// item is drawn in, and the lists the editor offers. The window (temperature_page.h) shows the
// bound record and hands the user's input to these functions; a test drives them without it. The
// rules all clocks share are in plugins/item_frame/clock_editor_rules.h.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/temperature/temperature_render.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace temperature {

using item_frame::Axis;

// ---- The correction -----------------------------------------------------------------------

// The correction's range, either way from 0.
constexpr int kMinCorrection = -kLargestCorrection;
constexpr int kMaxCorrection = kLargestCorrection;

struct TypedCorrection
{
    int value = 0;        // within the range
    bool clamped = false; // the text held a number past the range
};
// The correction the field's text gives; none while it holds no number yet ("" or a lone "-").
std::optional<TypedCorrection> ReadCorrection(const QString& text);
// One step of the correction's spin, kept to the range.
int StepCorrection(int correction, int delta);

// ---- Positions of the value and of the background text ------------------------------------

enum class Place { ValueX, ValueY, BackX, BackY };

// The value's position word that asks the controller to centre it.
constexpr std::int32_t kCentred = 255;

std::int32_t& PlaceField(TempItemParams& params, Place place);
bool IsCentred(std::int32_t position);
// One step of a position's spin: across never below 0, down without limit.
int StepPlace(Place place, int value, int delta);

// ---- Font and lists -----------------------------------------------------------------------

// The face the list selects for the item, which keeps its name: item_frame::SelectStoredFace. -1
// for an empty list.
int SelectItemFace(const QStringList& faces, const QString& fontType);

// The list offers one size past what a typed size is held to.
constexpr int kLargestListedFontSize = item_frame::kMaxFontSize + 1;
// The font sizes the list offers, "8" to "79".
QStringList FontSizeLabels();
// The unit list by UnitType: Celsius, Fahrenheit.
QStringList UnitLabels();

} // namespace temperature
