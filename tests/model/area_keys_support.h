#pragma once

// The keys an area writes, as sets that a test compares.

#include "model/lx_node.h"

#include <QString>
#include <QStringList>

#include <set>

namespace testsupport {

// The attribute names of `node`.
inline std::set<QString> keysOf(const LXNode& node)
{
    std::set<QString> keys;
    for (const auto& [key, value] : node.attributes())
        keys.insert(key);
    return keys;
}

// The names in `names`, separated by spaces.
inline std::set<QString> keySet(const QString& names)
{
    const QStringList list = names.split(u' ', Qt::SkipEmptyParts);
    return {list.begin(), list.end()};
}

} // namespace testsupport
