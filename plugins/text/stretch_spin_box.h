#pragma once

#include "plugins/text/text_form.h"

#include <QSpinBox>

namespace text {

// The vertical stretch: a click of its arrows goes to the next step of 10 (StepStretch).
class StretchSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    void stepBy(int steps) override
    {
        if (steps != 0)
            setValue(StepStretch(value(), steps > 0));
    }
};

} // namespace text
