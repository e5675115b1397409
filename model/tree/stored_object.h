#pragma once

// StoredObject: the persistent state of one object of a project (screen, program, area, the area's
// item parameters) as text attributes, plus named lists of attribute maps. Integers are kept as
// decimal text.

#include "model/tree/attribute_map.h"

#include <QString>

#include <map>
#include <vector>

// A named list of attribute maps with a selected index (-1 = none). The store keeps lists; no
// record of the system fills them today.
struct StoredList
{
    QString name;
    int index = -1;
    std::vector<AttributeMap> items;
};

class StoredObject
{
public:
    StoredObject() = default;
    StoredObject(int type, int level)
        : level(level)
        , type(type)
    {}
    virtual ~StoredObject();

    // Stores `value` under `name`, replacing any previous value; an empty name is refused.
    bool SetAttribute(QString name, QString value);
    // Stores the decimal text of `value`.
    void SetAttributeInt(const QString& name, int value);
    // The stored value. An absent name is added with an empty value (so the next save writes it)
    // and reads as "".
    QString GetAttribute(const QString& name);
    // The value read as the C run time's _wtoi reads it; absent or non-numeric text gives 0.
    // An absent name is added as GetAttribute adds it.
    int GetAttributeInt(const QString& name);

    const AttributeMap& attributes() const { return m_attributes; }
    // Replaces every attribute at once (names not empty), for readers that collect a node's
    // attributes first.
    void SetAttributes(AttributeMap attributes) { m_attributes = std::move(attributes); }
    const std::map<QString, StoredList>& lists() const { return m_lists; }
    std::map<QString, StoredList>& lists() { return m_lists; }

    int level = 0; // depth tag: 0 holder, 1 screen, 2 program, 3 area
    int type = 0;  // kind tag: 0 screen, 1 program, the area kind for an area

protected:
    void copyAttributesFrom(const StoredObject& other) { m_attributes = other.m_attributes; }

private:
    AttributeMap m_attributes;
    std::map<QString, StoredList> m_lists;
};

// Appends a new empty item map to `list` and returns it (valid until the next append).
AttributeMap& AppendAttributeMap(StoredList& list);
