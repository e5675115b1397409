#pragma once

// Checks of an area's block: the fields a stored node loads into, and the keys the area writes.

#include "model/area/region.h"
#include "model/tree/attribute_node.h"
#include "tests/model/area/region_test_support.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <span>

namespace testsupport {

// The attribute names of `node` (keysOf of area_keys_support.h gives their values too).
inline std::set<QString> keyNamesOf(const AttributeNode& node)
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

// `keys` and the keys of the area's own magic border and of its background, each at a valid
// value other than its default.
inline AreaKeys withSampleBorderAndBackground(AreaKeys keys)
{
    const AreaKeys sample = {
        {QStringLiteral("BorderType"), QStringLiteral("2")},
        {QStringLiteral("TypeMagic"), QStringLiteral("3")},
        {QStringLiteral("SpeedMagic"), QStringLiteral("7")},
        {QStringLiteral("EffectMagic"), QStringLiteral("1")},
        {QStringLiteral("IndexPurityMagic"), QStringLiteral("2")},
        {QStringLiteral("ColorPurityMagic"), QStringLiteral("6")},
        {QStringLiteral("IndexMotleyMagic"), QStringLiteral("4")},
        {QStringLiteral("IndexTricolorMagic"), QStringLiteral("5")},
        {QStringLiteral("WidthMagic"), QStringLiteral("1")},
        {QStringLiteral("LengthMagic"), QStringLiteral("3")},
        {QStringLiteral("useBG"), QStringLiteral("0")},
        {QStringLiteral("bgEffectIndex"), QStringLiteral("1")},
        {QStringLiteral("bgImgIndex"), QStringLiteral("2")},
        {QStringLiteral("bgImgColorIndex"), QStringLiteral("3")},
        {QStringLiteral("bgImgCount"), QStringLiteral("4")},
        {QStringLiteral("bgSpeedIndex"), QStringLiteral("5")},
    };
    keys.insert(keys.end(), sample.begin(), sample.end());
    return keys;
}

inline AttributeMap attributeMap(const AreaKeys& keys)
{
    return {keys.begin(), keys.end()};
}

// The area's node after each key of `keys` but those in `kept` was spoilt and the area saved
// again: a key the saver does not write shows its spoilt value.
inline AttributeMap savedOverSpoiltKeys(CRegion& area, const AreaKeys& keys,
                                        const std::set<QString>& kept = {})
{
    for (const auto& [key, value] : keys) {
        if (!kept.contains(key))
            area.node()->SetAttribute(key, QStringLiteral("spoilt"));
    }
    area.SaveToNode();
    return area.node()->attributes();
}

// One stored node of a kind and what one field of its block holds after the load.
template<class Block> struct LoadCase
{
    const char* name;
    AreaKeys keys;
    std::function<int(const Block&)> field;
    int expected;
};

// Loads each case as an area of `kind` on a screen of `width` x `height` dots.
template<class Block>
void expectLoadedFields(int kind, std::span<const LoadCase<Block>> cases, int width = 128,
                        int height = 64)
{
    for (const LoadCase<Block>& c : cases) {
        AreaBench bench(width, height, 1);
        auto area = bench.load(kind, c.keys);
        EXPECT_EQ(c.field(blockOf<Block>(*area)), c.expected) << c.name;
    }
}

} // namespace testsupport
