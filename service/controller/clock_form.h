#pragma once

// What the controller clock dialog sends, apart from its widgets: the computer's time, or the
// date of the date picker with the time of day of the time picker.

#include <QDate>
#include <QDateTime>
#include <QTime>

struct ClockForm
{
    bool systemTime = true;
    QDate date;
    QTime time;
};

// The wall-clock date and time the controller is set to; `now` is the computer's local time.
QDateTime clockTimeToSend(const ClockForm& form, const QDateTime& now);
