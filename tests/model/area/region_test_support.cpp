#include "tests/model/area/region_test_support.h"

#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"

namespace testsupport {

AreaBench::AreaBench(int width, int height, int zoom)
{
    screen = doc.AddScreen();
    screen->width = width;
    screen->height = height;
    screen->zoom = zoom;
    program = screen->AddProgram();
}

std::unique_ptr<CRegion> AreaBench::load(int kind, const AreaKeys& keys)
{
    auto* node = new AttributeNode(kind, 3);
    for (const auto& [key, value] : keys)
        node->SetAttribute(key, value);
    return std::make_unique<CRegion>(program, node, kind, false, 0);
}

std::unique_ptr<CRegion> AreaBench::create(int kind)
{
    return std::make_unique<CRegion>(program, new AttributeNode(kind, 3), kind, true, 0);
}

} // namespace testsupport
