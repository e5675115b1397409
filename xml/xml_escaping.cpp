#include "xml/xml_escaping.h"

#include "xml/xml_units.h"

qsizetype nextXmlEscape(QStringView text, qsizetype from, XmlEscapeMode mode)
{
    if (mode == XmlEscapeMode::Text)
        return findFirstOf<u'&', u'<', u'>'>(text, from);
    return findFirstOf<u'&', u'<', u'>', u'"', u'\''>(text, from);
}

QLatin1String xmlReferenceOf(QChar c)
{
    switch (c.unicode()) {
    case u'&':
        return QLatin1String("&amp;");
    case u'<':
        return QLatin1String("&lt;");
    case u'>':
        return QLatin1String("&gt;");
    case u'"':
        return QLatin1String("&quot;");
    case u'\'':
        return QLatin1String("&apos;");
    default:
        return {};
    }
}

void appendXmlEscaped(QString& out, QStringView text, XmlEscapeMode mode)
{
    for (qsizetype from = 0;;) {
        const qsizetype at = nextXmlEscape(text, from, mode);
        out += text.sliced(from, at - from);
        if (at == text.size())
            return;
        out += xmlReferenceOf(text[at]);
        from = at + 1;
    }
}

QString escapeXml(QStringView text, XmlEscapeMode mode)
{
    QString out;
    out.reserve(text.size());
    appendXmlEscaped(out, text, mode);
    return out;
}

void appendCDataSections(QString& out, QStringView text)
{
    out += QLatin1String("<![CDATA[");
    qsizetype copiedUpTo = 0;
    for (qsizetype at = text.indexOf(u"]]>"); at >= 0; at = text.indexOf(u"]]>", at + 3)) {
        // "]]" ends this section and ">" begins the next one.
        out += text.sliced(copiedUpTo, at + 2 - copiedUpTo);
        out += QLatin1String("]]><![CDATA[");
        copiedUpTo = at + 2;
    }
    out += text.sliced(copiedUpTo);
    out += QLatin1String("]]>");
}
