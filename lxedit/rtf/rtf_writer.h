#pragma once

// Writes a RichDocument as RTF in pure 7-bit ASCII (\ansi\ansicpg1252, every other character as
// \uN with a '?' fallback), so that the stored form survives any code page on its way. readRtf
// of the result gives the document back when its runs are non-empty and merged.

#include "lxedit/rtf/rich_document.h"

#include <QByteArray>

QByteArray writeRtf(const RichDocument& document);
