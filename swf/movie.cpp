#include "movie.h"

namespace swf {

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
