#pragma once

// The lines of the log lists: their 16 colours, how a text becomes a stored line, the room a full
// list makes, the text the copy command gathers and how tabs lay a line out.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QFontMetrics;

// Colour indices that the log writers use.
constexpr int kLogColourCount = 16;
constexpr int kLogBlack = 0;   // ordinary lines
constexpr int kLogWhite = 1;   // the background of every line the program writes
constexpr int kLogGreen = 3;   // a controller confirmed what it was sent
constexpr int kLogRed = 10;    // errors and warnings
constexpr int kLogTabSize = 8; // characters between tab stops
constexpr int kLogGutterDigits = 5;

// The colour of a log colour index (0 black, 1 white, ..., 10 red, ..., 15 cyan); an index
// outside 0..15 gives black.
QColor logColour(int index);

struct LogLine
{
    QString text; // what the list shows; never holds CR or LF
    int textColour = kLogBlack;
    int backColour = kLogWhite;
};

// A log line is one line: CR and LF become blanks.
QString flattenLogText(QString text);

// The stored form of a line inserted with these colours. A text colour of 16 or more becomes
// black and a background outside the table becomes white; with colours off every line is black
// on white.
LogLine makeLogLine(unsigned textColour, const QString& text, int backColour, bool coloursOn);

// How many of its oldest lines a full list drops to take one more: 20, or all but the last line
// when it holds fewer than 20. -1 when it holds fewer than 2 lines and cannot make room.
int linesToDropWhenFull(int lineCount);

// The text the copy command gathers from the selected lines, in order: each line trimmed of CR
// and LF at both ends, ending in a line feed, with its tabs turned into blanks.
QString textForCopy(const QStringList& selectedLines);

// A stretch of a line between tabs and where it starts, in pixels from the text's left edge.
struct TabbedRun
{
    int x = 0;
    QString text;
};

// The distance between two tab stops of a log list drawn with these metrics: eight widths of
// the letter c.
int logTabStopWidth(const QFontMetrics& metrics);

struct TabbedLayout
{
    QList<TabbedRun> runs; // the non-empty segments
    int width = 0;         // where the text ends, tabs included
};

// Lays `text` out as the log lists draw it: each tab moves on to the next tab stop (multiples of
// `tabStopWidth`) right of where the text has reached.
TabbedLayout layoutTabbedText(const QString& text, const QFontMetrics& metrics, int tabStopWidth);

// The width of the line-number gutter: as many nines as the gutter has digits, and 6 pixels.
int logGutterWidth(const QFontMetrics& metrics, int digits = kLogGutterDigits);
