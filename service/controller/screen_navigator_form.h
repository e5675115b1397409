#pragma once

// What the screen navigator panel (screen_navigator.h) works out without its widgets: the summary
// of a screen, whether a display on/off request may go out, the repeat period the user typed, and
// the step through the advert pictures.

#include <QList>
#include <QString>

#include <optional>

struct ScreenInfo;

// The summary of a screen: its controller model, size, colour type and the media its model is
// reached over, each after its label, in the current language.
QString ScreenSummaryText(const ScreenInfo& screen);

// The repeat period typed in seconds; none for an empty text, a text that is not a number, or a
// period under one second, which would send without pause.
std::optional<int> RepeatPeriodFromText(const QString& text);

// An advert picture and the link a click on it opens (empty for none).
struct AdvertSlide
{
    QString picture;
    QString link;
    bool operator==(const AdvertSlide&) const = default;
};

// The cycle through the advert pictures: `next` is the index of the picture shown next, taken
// modulo the length of the list, which may change between steps.
struct AdvertCycle
{
    int next = 0;

    // The picture to show now, and the cycle moves on; none for an empty list.
    std::optional<AdvertSlide> step(const QList<AdvertSlide>& slides);
};
