#pragma once

// The requests that hand a multi-colour text to the effect movie, as the texts its external
// interface takes (one CallFunction each): start, one request per run of characters with the
// same style text, a line break per line end, end.
//
// The movie lays the text out on its own stage, 500 x 400: the text's sizes are scaled by K so
// that the area's inner rectangle fills it, and the movie is drawn back at the area's size.

#include "lxedit/rtf/rich_document.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace colour_text {

// The stage scale of an inner area of w0 x h0: wide areas (w0 / h0 above 1.25) by their width,
// the others by their height, never below the movie's smallest scale.
double MovieScale(int innerWidth, int innerHeight);

// Movie effect indexes (Effect - catalogue count) whose text is centred, with a spacer run that
// keeps small text from filling the stage.
bool UsesCentredLayout(int movieEffect);

// Every attribute of a character in the movie's text-format words, e.g.
// "align,left,blockIndent,0,leading,0,bold,,color,0xff0000,font,Arial,italic,,kerning,0,
// size,20,underline,,". The automatic colour is red; a run without a face of its own names
// `defaultFace`.
QString MovieStyleText(const RichCharFormat& format, const RichParagraph& paragraph, double scale,
                       bool centred, const QString& defaultFace);

// The request texts. Run and style texts are escaped (& < >), so that any typed character
// reaches the movie as it was typed.
QString MovieStartRequest();
QString MovieRunRequest(QStringView runText, QStringView styleText);
QString MovieNewlineRequest();
QString MovieEndRequest();
QString MovieFrameRateRequest(int framesPerSecond);

// The requests between start and end (both included) that hand `document` to the movie for
// movie effect `movieEffect` on an inner area of w0 x h0. Each paragraph ends its line.
QStringList MovieTextRequests(const RichDocument& document, int innerWidth, int innerHeight,
                              int movieEffect);

} // namespace colour_text
