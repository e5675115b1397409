#include "swf/movie.h"

namespace swf {

qint64 elementCount(const ShapeLayer& layer)
{
    qint64 count = 0;
    for (const auto& [style, path] : layer.fills)
        count += path.elementCount();
    for (const auto& [style, path] : layer.lines)
        count += path.elementCount();
    return count;
}

qint64 Shape::elementCount() const
{
    qint64 count = 0;
    for (const ShapeLayer& layer : layers)
        count += swf::elementCount(layer);
    return count;
}

bool Movie::partlySupported() const
{
    if (!skippedFeatures.isEmpty())
        return true;
    for (const auto& [code, kind] : tagKinds) {
        if (kind.skipped)
            return true;
    }
    return false;
}

} // namespace swf
