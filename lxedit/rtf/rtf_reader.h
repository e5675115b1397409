#pragma once

// Reads the stored form of an editor text (RTF) into a RichDocument. Whatever the input, the
// reader returns a document with at least one paragraph and keeps every character it could
// read; what it could not read makes the result incomplete with a language key saying why.
// Adjacent runs of one format are merged, so that a document written by writeRtf reads back
// equal to the one written. Empty input is an empty document; input that is not RTF is kept as
// plain text, one paragraph per line.
//
// A text keeps at most `maxCharacters` characters, counted as the editor counts them: UTF-16 code
// units, and one for each paragraph after the first. The rest is not read, and the result is
// incomplete with "RtfTooLong", whatever else it found; a character is never split from the
// second half of its surrogate pair. So a stored text of any length costs no more than its kept
// part to read and to show.

#include "lxedit/rtf/rich_document.h"

#include <QByteArrayView>
#include <QString>

struct RtfReadResult
{
    RichDocument document;
    // False when part of the input could not be read; problemKey then names why.
    bool complete = true;
    QString problemKey;
};

// 131,072 characters, 1,000 pages of 128: far more than a screen is given to show, and no more
// than the renderer lays out in well under a second whatever the characters are.
inline constexpr qsizetype kMaxRichTextCharacters = qsizetype(1) << 17;

RtfReadResult readRtf(QByteArrayView bytes, qsizetype maxCharacters = kMaxRichTextCharacters);
