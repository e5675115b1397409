#include "params/pages/digits_step_edit.h"

QValidator::State DigitsStepEdit::validate(QString& input, int&) const
{
    // Only the digits 0-9: the number is read as a C library reads it, which knows no others.
    for (const QChar c : input) {
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}
