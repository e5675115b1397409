#pragma once

// RegionParams: the parameter block of one area kind and everything the area does with it. The
// block is the record the kind's item plug-in edits, renders and encodes; this class fills it
// with its defaults, reads it from and writes it to the area's node, checks it against the range
// table, fits it into the screen, and frees its buffers through the plug-in's own entries.
//
// CRegion owns one RegionParams for its kind (makeRegionParams) and knows nothing of the fields
// beyond what this interface gives. Each kind lives in a source file of its own
// (region_params_text.cpp, ...) on the shared machinery of region_params_block.h.

#include "model/area/area_rect.h"

#include "plugin-api/item/item_params_common.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AttributeNode;
class ParamRangeTable;
struct ItemPluginFunctions;
struct RegionContext;

// The size of a new area, and of a rectangle that a block does not give, in LED dots.
constexpr int kDefaultAreaWidth = 32;
constexpr int kDefaultAreaHeight = 16;

// The fields of a block that the screen image carries beside the plug-in's bytes.
struct AreaImageFields
{
    // The area's own magic border, in the order the blocks keep them: BorderType, TypeMagic,
    // SpeedMagic, EffectMagic, IndexPurityMagic, ColorPurityMagic, IndexMotleyMagic,
    // IndexTricolorMagic, WidthMagic, LengthMagic.
    std::int32_t borderType = 0;
    std::int32_t typeMagic = 0;
    std::int32_t speedMagic = 0;
    std::int32_t effectMagic = 0;
    std::int32_t indexPurityMagic = 0;
    std::int32_t colorPurityMagic = 0;
    std::int32_t indexMotleyMagic = 0;
    std::int32_t indexTricolorMagic = 0;
    std::int32_t widthMagic = 0;
    std::int32_t lengthMagic = 0;
    // The custom border pattern (TypeMagic 2); empty when there is none.
    QByteArray customBorderData;

    // The text kinds' effect fields and background bytes.
    struct Text
    {
        std::int32_t vAlign = 0;
        std::int32_t showMode = 0;
        std::int32_t showTime = 0;
        std::int32_t clearMode = 0;
        std::int32_t clearTime = 0;
        std::int32_t dwellTime = 0;
        std::int32_t effectParameter = 0;
        // useBG's low byte, then the effect, image, image colour, speed indexes and image count.
        std::array<std::uint8_t, 6> background{};
    };
    std::optional<Text> text; // kinds 1 and 2 only
};

// A file a block names that its plug-in reads when it compiles or previews the area, and the
// largest size its reader takes.
struct NamedFile
{
    QString path;
    qint64 largest = 0;
};

// What a block's loader and saver need to know about its surroundings.
struct RegionParamsEnv
{
    // The program's border margin and the screen's size (RegionContext::display).
    const RegionContext& context;
    const ParamRangeTable& ranges;
    // The table of the kind's item plug-in; null when the plug-in did not load. Without it the
    // loaders read no blobs (nothing could free them) and the savers keep the node's stored
    // blobs and plug-in-gated keys, so nothing a user made is erased because a plug-in is
    // missing.
    const ItemPluginFunctions* plugin = nullptr;
};

class RegionParams
{
public:
    virtual ~RegionParams() = default;

    // The block handed to the plug-in's entries.
    virtual void* block() = 0;

    // Sets every field to its default and, unless `defaultsOnly`, reads the node; then checks the
    // fields against env.ranges and fits the rectangle into the screen.
    virtual void load(const AttributeNode& node, bool defaultsOnly, const RegionParamsEnv& env) = 0;
    // Writes the block's keys into the node.
    virtual void save(AttributeNode& node, const RegionParamsEnv& env) const = 0;
    // Frees the buffers that the plug-in allocated, through its FreeBuffer of their allocation
    // kinds; `plugin` is null when it did not load (nothing was allocated then).
    virtual void release(const ItemPluginFunctions* plugin) = 0;

    // The rectangle in LED dots.
    virtual AreaRect rect() const = 0;
    virtual void setRect(const AreaRect& dots) = 0;
    // The area's own magic border: its flag and its width in dots.
    virtual int borderType() const = 0;
    virtual int borderWidth() const = 0;
    // The tick state in the program tree ("bIsSelect").
    virtual int selected() const = 0;
    virtual void setSelected(int value) = 0;

    // Pages: only the text-like kinds have them; the others show one page.
    virtual int pageCount() const { return 1; }
    virtual void setPageCount(int) {}
    virtual int currentPage() const { return 1; }
    virtual void setCurrentPage(int) {}

    // The fields the screen image takes from the block.
    virtual AreaImageFields imageFields() const = 0;

    // The controller's program memory in bytes, which the Flash block carries for its plug-in;
    // the other kinds ignore it.
    virtual void setMemoryLimit(std::int32_t) {}

    // The files the block names that its plug-in reads: a hypertext area's pages, a Flash area's
    // movie, the background library of a multi-colour text that plays a background.
    virtual std::vector<NamedFile> namedFiles() const { return {}; }
};

// The block of `kind` (1..12) with its defaults; null for any other kind.
std::unique_ptr<RegionParams> makeRegionParams(int kind);

// Shared by the loaders: an area that reaches past the right or bottom edge of the screen (less
// the program's border margin) is cut at it; one that would keep less than a dot starts at the
// screen's edge instead, and where the margin leaves no dot at all the area keeps the first dot
// (takeFirstDotWithoutRoom, region_geometry.h).
void fitIntoScreen(ItemRect& dots, const RegionContext& context);

inline AreaRect toAreaRect(const ItemRect& rect)
{
    return {rect.PointX, rect.PointY, rect.AreaW, rect.AreaH};
}
inline ItemRect toItemRect(const AreaRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}
