#pragma once

// The clocks the whole-screen preview goes by: a monotonic clock for how long a program has
// played, so that setting the wall clock or passing midnight never cuts a play short or makes it
// endless, and the local wall-clock date and time for the programs' date, weekday and time
// windows, as the controller reads them. Tests give a clock of their own.

#include <QtGlobal>

#include <memory>

struct LocalDateTime
{
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class PreviewClock
{
public:
    virtual ~PreviewClock() = default;
    // Milliseconds from a fixed point; never goes back.
    virtual qint64 monotonic_ms() const = 0;
    virtual LocalDateTime localNow() const = 0;
};

// The machine's steady clock and local time.
std::shared_ptr<const PreviewClock> SystemPreviewClock();
