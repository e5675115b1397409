#pragma once

// Reads the stored form of an editor text (RTF) into a RichDocument. Whatever the input, the
// reader returns a document with at least one paragraph and keeps every character it could
// read; what it could not read makes the result incomplete with a language key saying why.
// Adjacent runs of one format are merged, so that a document written by writeRtf reads back
// equal to the one written. Empty input is an empty document; input that is not RTF is kept as
// plain text, one paragraph per line.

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

RtfReadResult readRtf(QByteArrayView bytes);
