#pragma once

// Turns the 8-bit text of an RTF file (plain bytes and \'hh escapes) into characters of the
// code page that the document or the current font names. A DBCS character arrives as two
// bytes, so the reader hands over a whole stretch of bytes at once. Bytes that the code page
// cannot decode become U+FFFD, one each, and are counted so that the reader can say so.

#include "platform/code_page.h"

#include <QByteArrayView>
#include <QString>

#include <map>
#include <memory>

// The longest byte sequence of one character in the code pages a document names (GB18030, and
// UTF-8).
inline constexpr qsizetype kLongestCharacterBytes = 4;

class RtfTextDecoder
{
public:
    // The text of `bytes`; `undecodable` grows by the number of bytes that were replaced.
    QString decode(QByteArrayView bytes, int codePage, int& undecodable);

private:
    std::optional<QString> decodeExactly(QByteArrayView bytes, int codePage);
    // Appends the character at the start of `bytes`, or U+FFFD when none starts there; returns
    // the bytes taken.
    qsizetype decodeOneCharacter(QByteArrayView bytes, int codePage, QString& text,
                                 int& undecodable);

    // One converter per code page: opening one costs far more than a short stretch of text.
    std::map<int, std::unique_ptr<LegacyDecoder>> m_decoders;
};

// The code page of a font's \fcharset; 0 for a character set that leaves the document's own.
int codePageOfCharset(int charset);
