#pragma once

// Helpers of the area tests: a document with one screen and one program to hold areas, and areas
// read from a node given as keys.

#include "model/area/region.h"
#include "model/project/project_document.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

using AreaKeys = std::vector<std::pair<QString, QString>>;

// One screen of width x height dots at `zoom` with one program.
struct AreaBench
{
    explicit AreaBench(int width = 64, int height = 32, int zoom = 1);

    // An area of `kind` read from a node that holds `keys`.
    std::unique_ptr<CRegion> load(int kind, const AreaKeys& keys = {});
    // A new area of `kind` with its defaults, written to its node.
    std::unique_ptr<CRegion> create(int kind);

    CProjectDocument doc;
    CScreen* screen = nullptr;
    CProgram* program = nullptr;
};

// The block of a text area.
template<class Block> const Block& blockOf(CRegion& area)
{
    return *static_cast<const Block*>(area.GetParamBlock());
}

} // namespace testsupport
