#pragma once

// Escaping of XML text: the characters that markup would misread written as references, and
// text wrapped in CDATA sections. The reverse is xml_entities.h.

#include <QString>
#include <QStringView>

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
