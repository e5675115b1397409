#pragma once

// The font description a character of a multi-colour text is drawn with, as the text renderer
// asks for it: the em from the character's size in twips, its weight and effects, and the face.

#include "lxedit/rtf/rich_document.h"

#include <QString>

#include <optional>

struct LogFont
{
    int height = 0; // negative: the em in pixels
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;        // the default character set: the stored text carries none
    int pitchAndFamily = 0; // the default pitch and family, likewise
    int outPrecision = 3;   // stroke precision
    int clipPrecision = 2;  // stroke precision
    int quality = 1;        // draft
    QString faceName;
};

// The description of `format`: height -(twips / 15) truncated towards zero (12 points give -16),
// weight 700 when bold, else 400; its text colour (none for the automatic colour) goes to
// `colour`.
LogFont CharFormatToLogFont(const RichCharFormat& format, std::optional<QRgb>& colour);
