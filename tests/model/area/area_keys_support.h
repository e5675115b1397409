#pragma once

// Helpers of the tests of the clock-family areas: what a node holds, a stored file's round trip,
// and the interface language a new area takes its defaults from.

#include "tests/model/area/region_test_support.h"

#include <QString>

namespace testsupport {

// The node's attributes, sorted by key.
AreaKeys keysOf(const AttributeNode& node);
// `keys` sorted by key, to compare with keysOf.
AreaKeys sorted(AreaKeys keys);
// Loads an area of `kind` from `keys`, saves it back into its node and returns what the node
// then holds.
AreaKeys resaved(AreaBench& bench, int kind, const AreaKeys& keys);

// Names the interface language in the settings for its lifetime.
class ScopedLanguageName
{
public:
    explicit ScopedLanguageName(const QString& name);
    ~ScopedLanguageName();
    ScopedLanguageName(const ScopedLanguageName&) = delete;
    ScopedLanguageName& operator=(const ScopedLanguageName&) = delete;

private:
    QString m_previous;
};

} // namespace testsupport
