#pragma once

// XmlUtf8Writer: the UTF-8 bytes of an XML file built piece by piece, text escaped on the way,
// without a UTF-16 copy of the whole file. The project store writes its large files with it.

#include "model/xml/xml_entities.h"

#include <QByteArray>
#include <QStringEncoder>

class XmlUtf8Writer
{
public:
    // Markup as the caller spells it, in ASCII.
    void appendAscii(QLatin1String markup) { m_bytes.append(markup.data(), markup.size()); }
    void appendNumber(int value) { m_bytes.append(QByteArray::number(value)); }
    // Text as it is.
    void append(QStringView text);
    // Text with the characters of `mode` written as references.
    void appendEscaped(QStringView text, XmlEscapeMode mode);

    // False once a text held a character that UTF-8 cannot encode (a lone surrogate).
    bool isValid() const { return !m_encoder.hasError(); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};
