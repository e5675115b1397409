#pragma once

// Decoding of the character references in XML text; the escaping that writes them is
// xml_escaping.h.

#include "xml/xml_units.h"

#include <QString>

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
