#include "params/pages/size_fields.h"

#include "model/project/screen_info.h"
#include "params/pages/unit_step_edit.h"

#include <QLabel>

void storeTypedSize(const SizeFields& fields, const UnitStepEdit* edit, ScreenInfo& params,
                    int unitWidth, int unitHeight)
{
    const int number = edit->number();
    if (edit == fields.across)
        params.width = number * unitWidth;
    else if (edit == fields.down)
        params.height = number * unitHeight;
    else if (edit == fields.width)
        params.width = number;
    else
        params.height = number;
}

void stepSize(const SizeFields& fields, const UnitStepEdit* edit, int steps, ScreenInfo& params,
              int unitWidth, int unitHeight)
{
    if (edit == fields.across || edit == fields.width)
        params.width += unitWidth * steps;
    else
        params.height += unitHeight * steps;
}

void showFittedSize(const SizeFields& fields, const FitSizeDisplay& shown)
{
    fields.width->setNumber(shown.width);
    fields.across->setNumber(shown.across);
    fields.height->setNumber(shown.height);
    fields.down->setNumber(shown.down);
    fields.boards->setText(QString::number(shown.boards));
    fields.points->setText(QString::number(shown.points));
}
