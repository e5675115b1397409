#pragma once

// A count item worked out from the controller's rules alone, beside the plug-in: the four count
// texts at a given moment, the seconds the count measures and the controller receives, and the
// layout of the send data (header, background planes, digit and unit-word cells). Tests compare
// lxtool's count-texts and compiled images with it, so nothing here calls the plug-in. Glyph
// pixels depend on the font engine: only their sizes, and ink where a glyph must or must not have
// it, are checked.

#include "plugin-api/item/item_params_clock.h"
#include "tests/plugins/clock_common/sent_colour_reference.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace countref {

// A local wall-clock reading.
struct Reading
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// "YYYY-MM-DDTHH:MM:SS".
QString isoText(const Reading& reading);
// The item's target.
Reading targetOf(const TimingItemParams& item);

// The moment of a local reading under the process's time zone (TZ), seconds since 1970 UTC, from
// the C library's conversion; none for a year before 1900, a month outside 1-12, a day outside
// 1-31, an hour outside 0-23, a minute or second outside 0-59.
std::optional<qint64> localSeconds(const Reading& reading);
// The reading counted as if it were UTC, in every zone: what the controller counts against.
// Fields out of their range carry over (month 13 is January of the next year).
qint64 wallClockSeconds(const Reading& reading);

struct CountTexts
{
    QString days;
    QString hours;
    QString minutes;
    QString seconds;
};
// The texts of the count between `now` and `target` (seconds since 1970 UTC); a target that
// cannot be counted counts as over.
CountTexts countTexts(const TimingItemParams& item, qint64 now, std::optional<qint64> target);

// The two lines `lxtool count-texts` prints for the item at the local reading `now`.
QStringList countTextsLines(const TimingItemParams& item, const Reading& now);

// A colour index as the controller receives it: the count exchanges blue and green on every
// screen but a single-colour one.
inline int sentColour(int index, int colourType, bool swapBlueGreen)
{
    return swapBlueGreen && colourType != 0 ? clockref::exchangedColour(index) : index;
}

// The day, hour, minute and second words of a language; empty words above 13.
QStringList unitWords(int language);

// Bytes 0-14 of the send data.
QByteArray headerStart(const TimingItemParams& item, int colourType, bool swapBlueGreen);

// What is wrong with the send data of a count item, without a background text or with one of
// red and green letters (clockproject::redAndGreenText); empty when it has the controller's
// layout.
std::vector<std::string> sendDataFaults(const QByteArray& sent, const TimingItemParams& item,
                                        int colourType, bool swapBlueGreen,
                                        bool redAndGreenText = false);

} // namespace countref
