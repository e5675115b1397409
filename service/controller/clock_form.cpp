#include "service/controller/clock_form.h"

#include <QTimeZone>

QDateTime clockTimeToSend(const ClockForm& form, const QDateTime& now)
{
    if (form.systemTime)
        return now;
    // Only the fields travel; a local date-time would move a time the local clock skips.
    return QDateTime(form.date, form.time, QTimeZone::utc());
}
