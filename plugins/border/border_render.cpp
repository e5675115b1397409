#include "plugins/border/border_render.h"

#include "platform/app_folders.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"

#include <memory>
#include <new>
#include <optional>

namespace border {

namespace {

// Pictures are asked for by purity, motley or, for any other kind, tricolour.
int pictureKind(int kind)
{
    return kind == kPurityPatterns || kind == kMotleyPatterns ? kind : int(kTricolorPatterns);
}

} // namespace

int GetPatternInfo(int kind, int index)
{
    const std::optional<BorderPatternInfo> pattern = borderPatternInfo(kind, index);
    return pattern ? pattern->width : 0;
}

QImage* CreatePatternBitmap(const QString& folder, int kind, int index)
{
    const QImage picture = borderPatternPicture(folder, pictureKind(kind), index);
    if (picture.isNull())
        return nullptr;
    return new (std::nothrow) QImage(picture);
}

QImage* CreatePatternBitmap(int kind, int index)
{
    return CreatePatternBitmap(GetAppDirectory(), kind, index);
}

int BitmapToPlanes(QImage* bitmap, std::vector<unsigned char>* planes)
{
    const std::unique_ptr<QImage> owned(bitmap);
    if (!planes)
        return 0;
    QByteArray bytes;
    if (owned)
        BitmapToBitRows(*owned, bytes);
    planes->assign(bytes.cbegin(), bytes.cend());
    return int(bytes.size());
}

void* AllocBuffer(int size, int)
{
    if (size < 1)
        return nullptr;
    return new (std::nothrow) unsigned char[size]();
}

QByteArray customPatternBytes(const std::uint8_t* data, std::int32_t length)
{
    if (!data || length <= 0)
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), length);
}

} // namespace border
