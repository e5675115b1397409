#include "editor/canvas/area_picture_cache.h"

#include "model/project/program.h"

#include <algorithm>

const QImage* AreaPictureCache::pictureOf(CRegion& area, int zoom)
{
    if (zoom != m_zoom) {
        // Every picture is drawn again at the new size.
        m_pictures.clear();
        m_zoom = zoom;
    }
    auto cached = m_pictures.find(&area);
    if (cached == m_pictures.end()) {
        const QImage* drawn = area.RenderBitmap(true);
        ++m_rendered;
        cached = m_pictures.emplace(&area, CachedPicture{drawn ? *drawn : QImage()}).first;
    }
    return cached->second.picture.isNull() ? nullptr : &cached->second.picture;
}

void AreaPictureCache::store(const CRegion& area, const QImage* drawn)
{
    m_pictures[&area] = CachedPicture{drawn ? *drawn : QImage()};
}

void AreaPictureCache::keepOnlyAreasOf(const CProgram* program)
{
    std::erase_if(m_pictures, [program](const auto& entry) {
        return !program || std::ranges::none_of(program->areas(), [&](const auto& area) {
            return area.get() == entry.first;
        });
    });
}
