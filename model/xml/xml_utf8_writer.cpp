#include "model/xml/xml_utf8_writer.h"

void XmlUtf8Writer::append(QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype used = m_bytes.size();
    m_bytes.resize(used + m_encoder.requiredSpace(text.size()));
    const char* end = m_encoder.appendToBuffer(m_bytes.data() + used, text);
    m_bytes.resize(end - m_bytes.constData());
}

void XmlUtf8Writer::appendEscaped(QStringView text, XmlEscapeMode mode)
{
    for (qsizetype from = 0;;) {
        const qsizetype at = nextXmlEscape(text, from, mode);
        append(text.sliced(from, at - from));
        if (at == text.size())
            return;
        appendAscii(xmlReferenceOf(text[at]));
        from = at + 1;
    }
}
