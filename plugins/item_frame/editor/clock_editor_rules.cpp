#include "plugins/item_frame/editor/clock_editor_rules.h"

#include "plugin-api/item/item_params_common.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace item_frame {

namespace {

// Decorative and symbol faces whose letters break apart on LED dots.
constexpr std::array<const char*, 81> kExcludedFaces = {"Berlin Sans FB Demi",
                                                        "Brush Script MT",
                                                        "Harlow Solid Italic",
                                                        "Magneto",
                                                        "Palace Script MT",
                                                        "Vivaldi",
                                                        "Algerian",
                                                        "Arabic Typesetting",
                                                        "BrowalliaUPC",
                                                        "Calibri",
                                                        "Consolas",
                                                        "CordiaUPC",
                                                        "Courier New",
                                                        "DilleniaUPC",
                                                        "Dotum",
                                                        "Edwardian Script ITC",
                                                        "Felix Titling",
                                                        "Franklin Gothic Medium Cond",
                                                        "Freestyle Script",
                                                        "Georgia",
                                                        "Gloucester MT Extra Condensed",
                                                        "Gigi",
                                                        "Iskoola Pota",
                                                        "JasmineUPC",
                                                        "Jokerman",
                                                        "Kartika",
                                                        "Khmer UI",
                                                        "KodchiangUPC",
                                                        "Kokila",
                                                        "Kristen ITC",
                                                        "Latha",
                                                        "Leelawadee",
                                                        "Levenim MT",
                                                        "LilyUPC",
                                                        "Lucida Bright",
                                                        "Mangal",
                                                        "Marlett",
                                                        "Meiryo UI",
                                                        "Microsoft New Tai Lue",
                                                        "Microsoft PhagsPa",
                                                        "Microsoft Sans Serif",
                                                        "MingLiU",
                                                        "MS Gothic",
                                                        "Papyrus",
                                                        "Rage Italic",
                                                        "Script MT Bold",
                                                        "Segoe Script",
                                                        "Segoe UI",
                                                        "Showcard Gothic",
                                                        "Simplified Arabic",
                                                        "Snap ITC",
                                                        "Trebuchet MS",
                                                        "Tunga",
                                                        "Tw Cen MT",
                                                        "Vani",
                                                        "Browallia New",
                                                        "Agency FB",
                                                        "Andalus",
                                                        "Arial",
                                                        "Broadway",
                                                        "Californian FB",
                                                        "Constantia",
                                                        "Curlz MT",
                                                        "DotumChe",
                                                        "Elephant",
                                                        "Footlight MT Light",
                                                        "FreesiaUPC",
                                                        "French Script MT",
                                                        "Gill Sans MT",
                                                        "Goudy Old Style",
                                                        "Juice ITC",
                                                        "Kunstler Script",
                                                        "Lucida Calligraphy",
                                                        "Matura MT Script Capitals",
                                                        "Microsoft Tai Le",
                                                        "MS Mincho",
                                                        "Angsana New",
                                                        "AngsanaUPC",
                                                        "Aharoni",
                                                        "Arial Black",
                                                        "Monotype Corsiva"};

// The smallest area an editor accepts inside the area's border.
constexpr int kMinAreaWidth = 16;
constexpr int kMinAreaHeight = 8;

} // namespace

bool RectangleFits(int x, int y, int width, int height, const RegionDisplayInfo* display,
                   const RegionContext* context)
{
    if (display == nullptr || context == nullptr)
        return false;
    const qint64 margin = context->nBorderWidth;
    return x >= margin && y >= margin && qint64(x) + width <= display->nScreenWidth - margin &&
           qint64(y) + height <= display->nScreenHeight - margin;
}

int ClampAreaWidth(int width, int border, int screenWidth)
{
    return std::max(kMinAreaWidth + 2 * border, std::min(width, screenWidth));
}

int ClampAreaHeight(int height, int border, int screenHeight)
{
    return std::max(kMinAreaHeight + 2 * border, std::min(height, screenHeight));
}

bool ChangePosition(ItemRect& rect, Axis axis, int value, const RegionDisplayInfo* display,
                    const RegionContext* context)
{
    ItemRect moved = rect;
    (axis == Axis::Horizontal ? moved.PointX : moved.PointY) = value;
    if (!RectangleFits(moved.PointX, moved.PointY, moved.AreaW, moved.AreaH, display, context))
        return false;
    rect = moved;
    return true;
}

int CommitAreaSize(ItemRect& rect, int border, Axis axis, int value,
                   const RegionDisplayInfo* display, const RegionContext* context)
{
    const bool horizontal = axis == Axis::Horizontal;
    std::int32_t& size = horizontal ? rect.AreaW : rect.AreaH;
    ItemRect resized = rect;
    (horizontal ? resized.AreaW : resized.AreaH) = value;
    if (!RectangleFits(resized.PointX, resized.PointY, resized.AreaW, resized.AreaH, display,
                       context))
        return size;
    size = horizontal ? ClampAreaWidth(value, border, display->nScreenWidth)
                      : ClampAreaHeight(value, border, display->nScreenHeight);
    return size;
}

int ClampFontSize(int size)
{
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

QString FontSizeDigits(const QString& typed)
{
    QString digits;
    for (QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QStringList ClockFontFaces(const QStringList& installed)
{
    QStringList faces = HorizontalFontFaces(installed);
    for (const char* excluded : kExcludedFaces) {
        const QLatin1String name(excluded);
        // Most faces differ in their first letter, which is far cheaper to compare first.
        const QChar first = QChar(name.front()).toCaseFolded();
        const auto found = std::find_if(faces.begin(), faces.end(), [&](const QString& face) {
            return !face.isEmpty() && face.front().toCaseFolded() == first &&
                   face.startsWith(name, Qt::CaseInsensitive);
        });
        if (found != faces.end())
            faces.erase(found);
    }
    return faces;
}

QStringList HorizontalFontFaces(const QStringList& installed)
{
    QStringList faces;
    for (const QString& face : installed) {
        if (!face.startsWith(u'@'))
            faces << face;
    }
    return programFacesFirst(faces);
}

QStringList AllFontFaces(const QStringList& installed)
{
    return programFacesFirst(installed);
}

int FaceIndexFor(const QStringList& faces, const QString& stored)
{
    for (int i = 0; i < faces.size(); ++i) {
        if (faces.at(i).startsWith(stored))
            return i;
    }
    return -1;
}

int DrawnFaceIndex(const QStringList& faces, const QString& storedFace)
{
    if (faces.isEmpty())
        return -1;
    // The font database finds a family whatever its case.
    for (const QString& drawn :
         {drawnClockFace(storedFace), QString::fromLatin1(kProgramClockFace)}) {
        const auto found = std::find_if(faces.begin(), faces.end(), [&drawn](const QString& face) {
            return face.compare(drawn, Qt::CaseInsensitive) == 0;
        });
        if (found != faces.end())
            return int(found - faces.begin());
    }
    return 0;
}

int SelectStoredFace(const QStringList& faces, const QString& storedFace)
{
    const int stored = storedFace.isEmpty() ? -1 : FaceIndexFor(faces, storedFace);
    return stored >= 0 ? stored : DrawnFaceIndex(faces, storedFace);
}

int ColorEntryFor(int storedIndex, int colorType)
{
    return OfferedColorIndexes(colorType).contains(storedIndex) ? storedIndex : 0;
}

} // namespace item_frame
