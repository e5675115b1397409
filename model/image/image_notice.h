#pragma once

// A warning or refusal of a screen image's build (screen_image.h): a language key whose text
// takes the arguments as %1, %2 ...

#include <QString>
#include <QStringList>

struct ImageNotice
{
    // The log shows notices in red (log colour 10), as it does errors and warnings.
    static constexpr int kLogColour = 10;

    QString key;
    QStringList arguments;

    QString text() const;
    bool operator==(const ImageNotice&) const = default;
};
