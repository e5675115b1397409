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
// Positions are kept in LED dots. GetRect and SetRect speak view pixels (dots times the screen's
// zoom), as the canvas does.

#include "model/area_rect.h"
#include "model/param_range_table.h"
#include "model/region_params.h"

#include "plugin-api/region_records.h"

#include <QString>

#include <memory>
#include <vector>

class CProgram;
class LXNode;

class CRegion
{
public:
    // Binds the area to `node` and `program` (neither may be null; the node becomes the area's)
    // and reads its fields from the node. `saveBack` makes a new area: the fields keep their
    // defaults (at the program's border, 32 x 16 dots) and are written to the node at once.
    CRegion(CProgram* program, LXNode* node, int kind, bool saveBack, int layer);
    ~CRegion();
    CRegion(const CRegion&) = delete;
    CRegion& operator=(const CRegion&) = delete;

    int kind() const { return m_kind; }
    LXNode* node() const { return m_node; }
    CProgram* program() const { return m_program; }

    // Drawing order within the program (lower first); renumbered by the program.
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    // Sets the defaults and, unless `defaultsOnly`, reads the fields from `node`; then checks
    // them against their ranges and fits the area into the screen.
    void LoadFromNode(const LXNode& node, bool defaultsOnly);
    // Writes the fields into the area's node.
    void SaveToNode();

    // Takes width, height, zoom, colour mode and shape of the owning screen into the display
    // record, and the program's border width and single-area flag into the context.
    void InitFromScreen();
    // The screen's zoom changed.
    void SetZoom(int zoom) { m_context.display.nZoom = zoom; }

    // The rectangle in view pixels; all zero for a kind outside 1..12.
    AreaRect GetRect() const;
    // Stores a rectangle given in view pixels (each value divided by the zoom); true when the
    // width or height changed. A kind outside 1..12 keeps nothing and gives false.
    bool SetRect(int x, int y, int width, int height);
    // The rectangle in LED dots; 0 for a kind outside 1..12.
    int GetX() const { return geometry().x; }
    int GetY() const { return geometry().y; }
    int GetWidth() const { return geometry().width; }
    int GetHeight() const { return geometry().height; }
    // The width of the area's own magic border, 0 when it has none.
    int GetBorderWidth() const;

    // The tick state of the area in the program tree.
    int IsSelected() const { return m_params ? m_params->selected() : 0; }
    void SetSelected(int value);

    // The parameter block of the area's kind; null for a kind outside 1..12.
    RegionParams* params() const { return m_params.get(); }
    // The allowed ranges of the block's fields, rebuilt on every load.
    const ParamRangeTable& ranges() const { return m_ranges; }

    RegionDisplayInfo& display() { return m_context.display; }
    RegionContext& context() { return m_context; }

private:
    AreaRect geometry() const { return m_params ? m_params->rect() : AreaRect{}; }
    RegionParamsEnv paramsEnv() const;

    int m_kind;
    LXNode* m_node;
    CProgram* m_program;
    RegionContext m_context;
    ParamRangeTable m_ranges;
    std::unique_ptr<RegionParams> m_params;
    int m_layer;
};

using RegionList = std::vector<std::unique_ptr<CRegion>>;
