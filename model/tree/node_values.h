#pragma once

// Reading the fields of a screen, program or area out of its node. Unlike
// StoredObject::GetAttribute these never add an absent key, so reading a node leaves it exactly as
// it was loaded.

#include "model/tree/stored_object.h"

#include <QString>
#include <QtGlobal>

#include <span>

// The stored text; empty when the key is absent.
QString nodeText(const StoredObject& node, const QString& key);
// Decimal text read with the shell's rules (strToIntW): absent or non-numeric text gives 0.
int nodeInt(const StoredObject& node, const QString& key);
// The same for 64-bit numbers (time stamps); a number beyond 64 bits reads as 0.
qint64 nodeInt64(const StoredObject& node, const QString& key);
// Stores the decimal text of a 64-bit number.
void setNodeInt64(StoredObject& node, const QString& key, qint64 value);

// A numeric field of a record and the key it is stored under.
template<typename Record> struct IntField
{
    QString key;
    int Record::*field;
};

template<typename Record>
void writeIntFields(StoredObject& node, const Record& record,
                    std::span<const IntField<Record>> fields)
{
    for (const IntField<Record>& field : fields)
        node.SetAttributeInt(field.key, record.*field.field);
}

template<typename Record>
void readIntFields(const StoredObject& node, Record& record,
                   std::span<const IntField<Record>> fields)
{
    for (const IntField<Record>& field : fields)
        record.*field.field = nodeInt(node, field.key);
}
