#include "model/tree/lx_data.h"

#include "platform/crt_text.h"

LXData::~LXData() = default;

bool LXData::SetAttribute(QString name, QString value)
{
    if (name.isEmpty())
        return false;
    m_attributes.insert_or_assign(std::move(name), std::move(value));
    return true;
}

void LXData::SetAttributeInt(const QString& name, int value)
{
    SetAttribute(name, formatInt(value));
}

QString LXData::GetAttribute(const QString& name)
{
    if (name.isEmpty())
        return {}; // a nameless attribute could never be read back
    return m_attributes[name];
}

int LXData::GetAttributeInt(const QString& name)
{
    return wtoi(GetAttribute(name));
}

LXAttributeMap& AppendAttributeMap(LXList& list)
{
    return list.items.emplace_back();
}
