#pragma once

// Movies and previews for the tests of the background dialogs: a small movie whose frames are
// plain colours, and the colour a preview shows.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>

namespace bgtest {

// A 16 x 4 movie whose frame n fills the stage with colours[n].
QByteArray colourMovie(const QList<QRgb>& colours);

// The colour in the middle of `shown`, without alpha; 0 for a null image.
QRgb middleColour(const QImage& shown);

// The colours `shown` gives, first now and then after each tick of `preview`'s "previewTimer",
// each change once, until `count` are seen or five seconds pass. Looking after each tick, not
// now and then, sees every frame however slow the machine is.
QList<QRgb> coloursShown(const QObject& preview, const std::function<QImage()>& shown, int count);

} // namespace bgtest
