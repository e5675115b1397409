#pragma once

// Splits RTF bytes into its tokens: group braces, control words with their parameter, control
// symbols, \'hh bytes and stretches of plain text. Line ends outside control words mean nothing
// in RTF and are passed by; a backslash before a line end is a paragraph mark.

#include <QByteArrayView>

enum class RtfTokenKind {
    End,
    GroupStart,
    GroupEnd,
    ControlWord,
    ControlSymbol,
    HexByte,
    BadHex,
    Text
};

struct RtfToken
{
    RtfTokenKind kind = RtfTokenKind::End;
    // The control word's letters, or the stretch of plain text.
    QByteArrayView text = {};
    bool hasParameter = false;
    int parameter = 0;
    // The control symbol's character, or the value of a \'hh byte.
    char byte = 0;
};

class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView bytes);

    RtfToken next();
    // Passes by the raw bytes of a \bin control word (fewer at the end of the input).
    void skipBytes(qint64 count);
    // The input not read yet.
    QByteArrayView rest() const { return m_bytes.sliced(m_position); }

private:
    RtfToken escape();
    RtfToken controlWord();

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};
