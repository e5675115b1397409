#pragma once

// DigitsStepEdit: a number field with up and down arrows (UnitStepEdit) that takes digits only,
// so that neither a letter nor a minus sign can be typed into a size.

#include "params/pages/unit_step_edit.h"

class DigitsStepEdit : public UnitStepEdit
{
public:
    using UnitStepEdit::UnitStepEdit;

protected:
    QValidator::State validate(QString& input, int& position) const override;
};
