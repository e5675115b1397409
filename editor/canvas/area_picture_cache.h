#pragma once

// AreaPictureCache: the pictures the plug-ins drew of a program's areas, kept per area so that a
// repaint of the canvas asks no plug-in again. A picture is drawn anew when its area changed (the
// canvas forgets it then) or when the zoom changed (every picture goes).

#include <QImage>

#include <unordered_map>

class CProgram;
class CRegion;

class AreaPictureCache
{
public:
    // `area`'s picture at `zoom`, from its plug-in when none is kept; null when the plug-in drew
    // none.
    const QImage* pictureOf(CRegion& area, int zoom);
    // Keeps `drawn` (null: no picture) as `area`'s picture.
    void store(const CRegion& area, const QImage* drawn);
    void forget(const CRegion* area) { m_pictures.erase(area); }
    void clear() { m_pictures.clear(); }
    // Drops the pictures of areas that `program` (null: none) does not hold: a deleted area's
    // picture must not be taken for a new area at the same address.
    void keepOnlyAreasOf(const CProgram* program);
    // How many times a plug-in was asked for an area's picture.
    int rendered() const { return m_rendered; }

private:
    struct CachedPicture
    {
        QImage picture; // null when the plug-in drew none
    };
    std::unordered_map<const CRegion*, CachedPicture> m_pictures;
    int m_zoom = 0;
    int m_rendered = 0;
};
