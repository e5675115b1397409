#include "xml/xml_units.h"

#include "platform/code_page.h"

QString xmlString(XmlUnits<char8_t> units)
{
    // Not QString::fromUtf8, which drops a U+FEFF at the start as a byte order mark: inside a
    // document it is an ordinary character, and a name or value that begins with one keeps it,
    // as it does in the UTF-16 text.
    QString text;
    appendStrictUtf8(
        QByteArrayView(reinterpret_cast<const char*>(units.data()), qsizetype(units.size())), text);
    return text;
}
