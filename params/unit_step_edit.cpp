#include "params/unit_step_edit.h"

#include "platform/crt_text.h"

#include <QLineEdit>

UnitStepEdit::UnitStepEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setMaxLength(kMaxLength);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (onCommit)
            onCommit();
        // Enter leaves the caret at the end of the number.
        lineEdit()->end(false);
    });
}

int UnitStepEdit::number() const
{
    return wtoi(text());
}

void UnitStepEdit::setNumber(int value)
{
    lineEdit()->setText(QString::number(value));
}

void UnitStepEdit::stepBy(int steps)
{
    // Leaving the field takes what was typed before the step.
    if (hasFocus())
        clearFocus();
    if (onStep)
        onStep(steps);
}

QAbstractSpinBox::StepEnabled UnitStepEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}
