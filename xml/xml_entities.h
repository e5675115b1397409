#pragma once

// Character references and escaping of XML text.

#include "xml/xml_tokenizer.h"

#include <QString>

enum class XmlEscapeMode {
    Text,      // element content: & < >
    Attribute, // attribute values: & < > " '
};

// Appends `text` to `out` with the characters of `mode` written as references; every other
// character is copied unchanged.
void appendXmlEscaped(QString& out, QStringView text, XmlEscapeMode mode);
// The position of the next character at or after `from` that `mode` escapes; text.size() when
// there is none.
qsizetype nextXmlEscape(QStringView text, qsizetype from, XmlEscapeMode mode);
// The reference that escaping writes for `c` ("&amp;" for '&'); empty for other characters.
QLatin1String xmlReferenceOf(QChar c);
QString escapeXml(QStringView text, XmlEscapeMode mode);

// Appends `text` as one or more CDATA sections: every "]]>" inside it is split so that no section
// closes early, and the decoded result is `text` again.
void appendCDataSections(QString& out, QStringView text);

// Decodes "&#65;", "&#x41;" and the named references of HTML 4.01 plus "&apos;" (names are
// case-sensitive: "&eacute;" is é, "&Eacute;" is É). An '&' that starts no valid reference stays
// a literal '&'. References are ASCII, so UTF-8 text (valid UTF-8) decodes as its UTF-16 form does.
template<typename Unit> QString decodeXmlEntities(XmlUnits<Unit> raw);
inline QString decodeXmlEntities(QStringView raw)
{
    return decodeXmlEntities(xmlUnits(raw));
}
// Appends the decoded `raw` to `out`.
void appendXmlDecoded(QString& out, QStringView raw);
// The decoded text of the content of an element without child elements: its text runs and the
// insides of its CDATA sections, joined; runs of white space alone, comments and processing
// instructions are left out.
template<typename Unit> QString decodeXmlContent(XmlUnits<Unit> content);
inline QString decodeXmlContent(QStringView content)
{
    return decodeXmlContent(xmlUnits(content));
}
