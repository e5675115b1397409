#include "params/pages/unit_step_edit.h"

#include "platform/crt_text.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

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

QSize UnitStepEdit::sizeHint() const
{
    // The field holds no range of its own from which the base class could measure its widest
    // text.
    ensurePolished();
    constexpr int kCaretRoom = 2;
    const int textWidth = fontMetrics().horizontalAdvance(QString(kMaxLength, u'0')) + kCaretRoom;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option,
                                     QSize(textWidth, lineEdit()->sizeHint().height()), this);
}

QSize UnitStepEdit::minimumSizeHint() const
{
    return sizeHint();
}

QAbstractSpinBox::StepEnabled UnitStepEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}
