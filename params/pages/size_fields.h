#pragma once

// The size fields of the wizard's basic pages: the screen's width and height in unit boards and in
// pixels, and the boards and pixels in all. A number typed into a field or an arrow step goes into
// the parameters here; the page then fits the size (fit_size.h) and shows the result.

#include "params/pages/fit_size.h"

class QLabel;
class UnitStepEdit;
struct ScreenInfo;

struct SizeFields
{
    UnitStepEdit* across = nullptr; // boards
    UnitStepEdit* down = nullptr;
    UnitStepEdit* width = nullptr; // pixels
    UnitStepEdit* height = nullptr;
    QLabel* boards = nullptr;
    QLabel* points = nullptr;
};

// The number typed into `edit` as the width or height of `params`: boards times the unit side,
// or pixels.
void storeTypedSize(const SizeFields& fields, const UnitStepEdit* edit, ScreenInfo& params,
                    int unitWidth, int unitHeight);
// An arrow step of `steps` unit boards on `edit`'s side.
void stepSize(const SizeFields& fields, const UnitStepEdit* edit, int steps, ScreenInfo& params,
              int unitWidth, int unitHeight);
// Shows a fitted size in the fields and the two totals.
void showFittedSize(const SizeFields& fields, const FitSizeDisplay& shown);
