#pragma once

// XmlUtf8Writer: the UTF-8 bytes of an XML file built piece by piece, text escaped on the way,
// without a UTF-16 copy of the whole file. The project store writes its large files with it.

#include "xml/xml_escaping.h"

#include <QByteArray>
#include <QStringEncoder>

#include <cstring>

class XmlUtf8Writer
{
public:
    // Markup as the caller spells it, in ASCII.
    void appendAscii(QLatin1String markup)
    {
        std::memcpy(room(markup.size()), markup.data(), size_t(markup.size()));
        m_used += markup.size();
    }
    void appendNumber(int value);
    // Text as it is.
    void append(QStringView text);
    // Text with the characters of `mode` written as references.
    void appendEscaped(QStringView text, XmlEscapeMode mode);

    // False once a text held a character that UTF-8 cannot encode (a lone surrogate).
    bool isValid() const { return !m_encoder.hasError(); }
    // The bytes written so far; the writer starts again empty.
    QByteArray takeBytes();

private:
    // Where `count` more bytes go, after the bytes written.
    char* room(qsizetype count)
    {
        if (m_used + count > m_bytes.size())
            grow(count);
        return m_bytes.data() + m_used;
    }
    void grow(qsizetype count);

    // The bytes are written into room kept ahead of them: appending to a QByteArray piece by
    // piece cost more than encoding the text.
    QByteArray m_bytes; // its first m_used bytes are written, the rest is room
    qsizetype m_used = 0;
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};
