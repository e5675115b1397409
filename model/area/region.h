#pragma once

// CRegion: one area of a program, a rectangle of the screen that shows one item of one of twelve
// kinds:
//   1 single-line text, 2 multi-line text, 3 hypertext, 4 digital clock, 5 analog clock,
//   6 count-down/up, 7 temperature, 8 multi-colour text, 9 Excel sheet, 10 Flash movie,
//   11 calendar, 12 temperature-humidity.
//
// The area owns its node of the project tree (level 3, type = kind) and deletes it with itself,
// and the parameter block of its kind (RegionParams), which it copies to and from the node and
// checks against its range table. A node of a kind outside 1..12 is carried along unchanged and
// has no block and no rectangle.
//
// The area is the program's end of every call into its kind's item plug-in (found through
// RegionPluginHost, region_plugin_host.h): binding the block to the editor, the preview picture,
// the frame data of previews, and the release of the buffers the plug-in allocated. Without the
// plug-in all of these are skipped.
//
// Positions are kept in LED dots. GetRect and SetRect speak view pixels (dots times the screen's
// zoom), as the canvas does.

#include "model/area/area_rect.h"
#include "model/area/hypertext_page_copy.h"
#include "model/area/params/param_range_table.h"
#include "model/area/params/region_params.h"

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/region_records.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CProgram;
class AttributeNode;
struct ItemPluginFunctions;
struct SystemSettings;

class CRegion
{
public:
    // Binds the area to `node` and `program` (neither may be null; the node becomes the area's)
    // and reads its fields from the node. `saveBack` makes a new area: the fields keep their
    // defaults (at the program's border, 32 x 16 dots) and are written to the node at once.
    CRegion(CProgram* program, AttributeNode* node, int kind, bool saveBack, int layer);
    // Stops the area's player, unbinds the block from the plug-in's editor and frees every
    // buffer the plug-in allocated, each through the plug-in's own FreeBuffer.
    ~CRegion();
    CRegion(const CRegion&) = delete;
    CRegion& operator=(const CRegion&) = delete;

    int kind() const { return m_kind; }
    AttributeNode* node() const { return m_node; }
    CProgram* program() const { return m_program; }

    // Drawing order within the program (lower first); renumbered by the program.
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    // Sets the defaults and, unless `defaultsOnly`, reads the fields from `node`; then checks
    // them against their ranges and fits the area into the screen.
    void LoadFromNode(const AttributeNode& node, bool defaultsOnly);
    // Writes the fields into the area's node.
    void SaveToNode();
    // Hypertext areas: each page file named "*.hf" in another case than "hf" gets a copy in the
    // hypertext folder named with ".hf" appended, which the page then names. Nothing for other
    // kinds. The pages whose file is there but was not read.
    std::vector<PageFileRefusal> CopyHyperTextFiles();

    // Takes width, height, zoom, colour mode and shape of the owning screen into the display
    // record, and the program's border width and single-area flag into the context.
    void InitFromScreen();
    // The screen's zoom changed.
    void SetZoom(int zoom) { m_context.display.nZoom = zoom; }

    // --- Geometry ---

    // The rectangle in view pixels; all zero for a kind outside 1..12.
    AreaRect GetRect() const;
    // Stores a rectangle given in view pixels (each value divided by the zoom) and tells the
    // plug-in's editor; true when the width or height changed, which drops the preview picture.
    // A kind outside 1..12 keeps nothing and gives false.
    bool SetRect(int x, int y, int width, int height);
    // The rectangle in LED dots; 0 for a kind outside 1..12.
    int GetX() const { return geometry().x; }
    int GetY() const { return geometry().y; }
    int GetWidth() const { return geometry().width; }
    int GetHeight() const { return geometry().height; }
    // The width of the area's own magic border, 0 when it has none.
    int GetBorderWidth() const;
    // Keeps the area the program's border width (any border type) away from the screen's edges,
    // and on a cross-shaped screen off its dead corners (unless the program holds a single area);
    // the context and display take the border width and screen size. True when the area moved or
    // changed size.
    bool NormalizeGeometry();
    // The alignment commands, b being the program's border width: 0 to the left edge (x = b),
    // 1 to the right, 2 to the top, 3 to the bottom, 4 the whole screen inside the border. Other
    // modes change nothing.
    void ResetGeometry(int mode);
    // On a cross-shaped screen: an area that reaches into a dead corner takes the centre part
    // (less the border), or, in a single-area program, one that leaves the screen takes the
    // whole screen less the border. Returns 0.
    int FitInsideScreen();

    // --- Pages and selection ---

    // Only the text-like kinds have pages; the others show one.
    int GetPageCount() const;
    void SetPageCount(int count);
    int GetCurrentPage() const;
    void SetCurrentPage(int page);
    // The tick state of the area in the program tree.
    int IsSelected() const { return m_params ? m_params->selected() : 0; }
    void SetSelected(int value);
    // The text kinds' background for the controller: the low byte of useBG, then the effect,
    // image, image colour and speed indexes and the image count. Empty for every other kind.
    QByteArray GetBackgroundSettings() const;

    // --- The plug-in ---

    // The item plug-in type of the area's kind (ItemKindToPluginType).
    int pluginType() const;
    // The table of the area's item plug-in; null when it did not load.
    ItemPluginFunctions* GetPluginTable() const;
    // The block handed to the plug-in; null for a kind outside 1..12. A Flash block first takes
    // the controller's memory limit from the screen.
    void* GetParamBlock();
    // Binds the block to the plug-in's editor (LoadItem) with `show`; false without a plug-in.
    bool BindToEditor(int show);
    // Lets the plug-in fill the frame data of previews; the record is the area's in every case.
    // The block of the previous build is stopped and freed first; while its player does not
    // stop, the record is left as it is, since the player still reads it.
    FrameDataResult* BuildFrameData();
    FrameDataResult& frameData() { return m_frameData; }
    // A preview has ended: the frame block goes back to the plug-in (FreeBuffer, kind 0). False,
    // keeping the block, while a player of it does not stop.
    bool FreeFrameData() { return releaseFrameData(GetPluginTable()); }
    // The preview picture of the current page (24-bit, view pixels), drawn by the plug-in and
    // kept by the area: null without a plug-in or when the plug-in draws nothing. `refresh`
    // draws it again unless SetKeepBitmap asked to keep it once.
    const QImage* RenderBitmap(bool refresh);
    // The same from pixel rows the caller supplies (`length` bytes, the layout of RenderPreview);
    // null for null rows.
    const QImage* RenderBitmapFrom(const std::uint8_t* rows, qint64 length);
    // The next refresh keeps the cached picture.
    void SetKeepBitmap(bool keep) { m_keepBitmap = keep; }

    // The parameter block of the area's kind; null for a kind outside 1..12.
    RegionParams* params() const { return m_params.get(); }
    // The allowed ranges of the block's fields, rebuilt on every load.
    const ParamRangeTable& ranges() const { return m_ranges; }

    RegionDisplayInfo& display() { return m_context.display; }
    RegionContext& context() { return m_context; }

private:
    AreaRect geometry() const { return m_params ? m_params->rect() : AreaRect{}; }
    RegionParamsEnv paramsEnv() const;
    void storeRect(const AreaRect& dots);
    // The plug-in's editor, when it exists, reads the block's rectangle again.
    void tellEditorRectChanged() const;
    const QImage* cachePreview(const std::uint8_t* rows, qint64 length);
    // Stops the area's player and frees its frame block; false, keeping both, when the player
    // does not stop in time.
    bool releaseFrameData(const ItemPluginFunctions* table);

    int m_kind;
    AttributeNode* m_node;
    CProgram* m_program;
    FrameDataResult m_frameData;
    RegionContext m_context;
    ParamRangeTable m_ranges;
    std::unique_ptr<RegionParams> m_params;
    int m_layer;
    bool m_keepBitmap = false;
    std::optional<QImage> m_previewBitmap;
};

using RegionList = std::vector<std::unique_ptr<CRegion>>;

// Copies the application settings the item plug-ins read from an area (scan speeds, colour
// choices, text processing, background swap) into the area's display record.
void ApplySettings(RegionDisplayInfo& display, const SystemSettings& settings);
