#pragma once

// UnitStepEdit: a number field of the basic page with up and down arrows. Typing takes effect
// when the field is left or Enter is pressed (onCommit); an arrow steps the size by whole unit
// boards (onStep, +1 up, -1 down) after the field has given up the focus, so that a typed number
// is taken first.

#include <QAbstractSpinBox>

#include <functional>

class UnitStepEdit : public QAbstractSpinBox
{
public:
    // The fields take at most five characters.
    static constexpr int kMaxLength = 5;

    explicit UnitStepEdit(QWidget* parent = nullptr);

    std::function<void()> onCommit;
    std::function<void(int steps)> onStep;

    // The text as a decimal number like _wtoi: 0 when it holds none.
    int number() const;
    void setNumber(int value);

    void stepBy(int steps) override;
    // Room for the widest number the field takes, in its own font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
};
