#pragma once

// A rich text as the editor keeps it and as its stored form (RTF) carries it: paragraphs of runs,
// each run one stretch of text with one character format.

#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

struct RichCharFormat
{
    // Empty: the document's default face.
    QString fontFamily;
    // Font size in half points (RTF's \fs); the renderer draws one point as one LED.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Nullopt: the automatic colour (RTF colour 0), which the renderer draws red.
    std::optional<QRgb> colour;
    // The character's background (RTF's \highlight, also read from \cb); nullopt: none.
    std::optional<QRgb> background;
    bool strike = false;

    bool operator==(const RichCharFormat&) const = default;
};

struct RichRun
{
    // Plain characters; a tab is '\t' and a line break inside the paragraph (RTF's \line) is
    // QChar::LineSeparator.
    QString text;
    RichCharFormat format;

    bool operator==(const RichRun&) const = default;
};

enum class RichAlignment { Left, Centre, Right, Justify };

struct RichParagraph
{
    RichAlignment alignment = RichAlignment::Left;
    // RTF's \sl in twips: 0 single spacing; positive at least that much, negative exactly that
    // much; with lineSpacingMultiple (\slmult1) a multiple of single spacing, 240 = 1.
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    std::vector<RichRun> runs;
    // RTF's \rtlpar: the paragraph reads from right to left.
    bool rightToLeft = false;

    bool operator==(const RichParagraph&) const = default;
};

struct RichDocument
{
    // Always at least one paragraph, possibly without runs.
    std::vector<RichParagraph> paragraphs{RichParagraph{}};
    // The face of runs without one of their own.
    QString defaultFontFamily;

    bool operator==(const RichDocument&) const = default;
};
