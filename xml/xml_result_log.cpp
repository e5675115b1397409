#include "xml/xml_result_log.h"

#include "xml/xml_escaping.h"

void XmlResultLog::add(const char* record, std::initializer_list<Attribute> attributes)
{
    if (m_text.size() >= kMaxLength)
        return;
    m_text += QLatin1Char('<') + QLatin1String(record);
    for (const Attribute& attribute : attributes) {
        m_text += QLatin1Char(' ') + QLatin1String(attribute.name) + QLatin1String("=\"");
        appendXmlEscaped(m_text, attribute.value, XmlEscapeMode::Attribute);
        m_text += QLatin1Char('"');
    }
    m_text += QLatin1String("/>");
}

bool XmlResultLog::contains(QStringView record) const
{
    const QString opening = QLatin1Char('<') + record;
    for (qsizetype at = m_text.indexOf(opening); at >= 0; at = m_text.indexOf(opening, at + 1)) {
        const qsizetype after = at + opening.size();
        if (after < m_text.size() &&
            (m_text.at(after) == QLatin1Char(' ') || m_text.at(after) == QLatin1Char('/')))
            return true;
    }
    return false;
}
