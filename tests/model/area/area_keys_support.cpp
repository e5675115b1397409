#include "tests/model/area/area_keys_support.h"

#include "model/settings/system_settings.h"
#include "model/tree/attribute_node.h"

#include <algorithm>

namespace testsupport {

AreaKeys keysOf(const AttributeNode& node)
{
    AreaKeys keys;
    for (const auto& [key, value] : node.attributes())
        keys.emplace_back(key, value);
    return sorted(std::move(keys));
}

AreaKeys sorted(AreaKeys keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

AreaKeys resaved(AreaBench& bench, int kind, const AreaKeys& keys)
{
    auto area = bench.load(kind, keys);
    area->SaveToNode();
    return keysOf(*area->node());
}

ScopedLanguageName::ScopedLanguageName(const QString& name)
    : m_previous(theSystemSettings().languageName)
{
    theSystemSettings().languageName = name;
}

ScopedLanguageName::~ScopedLanguageName()
{
    theSystemSettings().languageName = m_previous;
}

} // namespace testsupport
