#include "model/tree/stored_object.h"

#include "platform/crt_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>

StoredObject::~StoredObject() = default;

bool StoredObject::SetAttribute(QString name, QString value)
{
    if (name.isEmpty())
        return false;
    m_attributes.insert_or_assign(std::move(name), std::move(value));
    return true;
}

void StoredObject::SetAttributeInt(const QString& name, int value)
{
    if (name.isEmpty())
        return;
    // The decimal text ("%d") is made in place: a save stores every number again, and most are
    // the ones stored already, whose text then stays.
    char digits[12];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    char16_t units[12];
    const auto length = qsizetype(std::copy(std::cbegin(digits), end, units) - units);
    m_attributes.assign(name, QStringView(units, length));
}

QString StoredObject::GetAttribute(const QString& name)
{
    if (name.isEmpty())
        return {}; // a nameless attribute could never be read back
    return m_attributes[name];
}

int StoredObject::GetAttributeInt(const QString& name)
{
    return wtoi(GetAttribute(name));
}

AttributeMap& AppendAttributeMap(StoredList& list)
{
    return list.items.emplace_back();
}
