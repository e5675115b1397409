#include "model/region.h"

#include "model/lx_node.h"
#include "model/node_values.h"
#include "model/program.h"
#include "model/screen.h"

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// The keys under which each kind stores its rectangle and its own border. The clock, count and
// temperature kinds carry suffixes of their own; the tick state is "bIsSelect" in every kind.
struct GeometryKeys
{
    QString x, y, width, height, borderType, borderWidth;
};

GeometryKeys withSuffixes(const QString& pointSuffix, const QString& borderSuffix)
{
    return {u"PointX"_s + pointSuffix,      u"PointY"_s + pointSuffix,
            u"AreaW"_s + pointSuffix,       u"AreaH"_s + pointSuffix,
            u"BorderType"_s + borderSuffix, u"WidthMagic"_s + borderSuffix};
}

const GeometryKeys& geometryKeys(int kind)
{
    static const GeometryKeys plain = withSuffixes({}, {});
    static const GeometryKeys digitalClock = withSuffixes({}, u"_timer"_s);
    static const GeometryKeys analogClock = withSuffixes(u"_Dial"_s, u"_Dial"_s);
    static const GeometryKeys count = withSuffixes(u"_timing"_s, u"_timing"_s);
    static const GeometryKeys temperature = withSuffixes({}, u"_Temp"_s);
    static const GeometryKeys excel = withSuffixes(u"_Excel"_s, {});
    switch (kind) {
    case 4:
        return digitalClock;
    case 5:
        return analogClock;
    case 6:
        return count;
    case 7:
        return temperature;
    case 9:
        return excel;
    default:
        return plain;
    }
}

const QString kSelectedKey = u"bIsSelect"_s;

constexpr int kDefaultWidth = 32;
constexpr int kDefaultHeight = 16;
constexpr int kMaxPosition = 4096;
constexpr int kMinWidth = 16;
constexpr int kMinHeight = 8;
constexpr int kMaxSize = 4096;
constexpr int kMaxBorderWidth = 100;
constexpr int kMultiColourText = 8;

bool outside(int value, int min, int max)
{
    return value < min || value > max;
}

} // namespace

CRegion::CRegion(CProgram* program, LXNode* node, int kind, bool saveBack, int layer)
    : m_kind(kind)
    , m_node(node)
    , m_program(program)
    , m_layer(layer)
{
    InitFromScreen();
    LoadFromNode(*m_node, saveBack);
    if (saveBack)
        SaveToNode();
}

CRegion::~CRegion()
{
    DeleteNodeTree(m_node);
}

void CRegion::InitFromScreen()
{
    const CScreen* screen = m_program->screen();
    RegionDisplayInfo& display = m_context.display;
    display.nScreenWidth = screen->width;
    display.nScreenHeight = screen->height;
    display.nZoom = screen->zoom;
    display.nColorType = screen->color;
    display.m_ScreenType = screen->m_ScreenType;
    display.m_bUseBG = screen->m_bUseBG;
    // Areas keep clear of a magic border, not of a classic one (type 1).
    m_context.nBorderWidth =
        m_program->BorderType != 0 && m_program->BorderType != 1 ? m_program->WidthMagic : 0;
    m_context.nProgramFlag = m_program->nProgramFlag;
}

void CRegion::LoadFromNode(const LXNode& node, bool defaultsOnly)
{
    if (!hasGeometry())
        return;
    const int margin = m_context.nBorderWidth;
    m_geometry = {margin, margin, kDefaultWidth, kDefaultHeight};
    m_borderType = 0;
    m_borderWidth = 0;
    m_selected = 0;
    if (!defaultsOnly) {
        const GeometryKeys& keys = geometryKeys(m_kind);
        m_geometry = {nodeInt(node, keys.x), nodeInt(node, keys.y), nodeInt(node, keys.width),
                      nodeInt(node, keys.height)};
        m_borderType = nodeInt(node, keys.borderType);
        m_borderWidth = nodeInt(node, keys.borderWidth);
        m_selected = nodeInt(node, kSelectedKey) != 0 ? 1 : 0;
    }
    validateGeometry();
    fitIntoScreen();
}

// A damaged or hand-edited file must not hand impossible rectangles to the editors and the
// screen image: values out of range fall back to the defaults.
void CRegion::validateGeometry()
{
    const int margin = m_context.nBorderWidth;
    if (outside(m_borderType, 0, 2))
        m_borderType = 0;
    if (outside(m_borderWidth, 0, kMaxBorderWidth))
        m_borderWidth = 0;
    if (outside(m_geometry.x, 0, kMaxPosition))
        m_geometry.x = margin;
    if (outside(m_geometry.y, 0, kMaxPosition))
        m_geometry.y = margin;
    if (m_kind == kMultiColourText) {
        m_geometry.width = qBound(kMinWidth, m_geometry.width, kMaxSize);
        m_geometry.height = qBound(kMinHeight, m_geometry.height, kMaxSize);
        return;
    }
    if (outside(m_geometry.width, kMinWidth, kMaxSize))
        m_geometry.width = kDefaultWidth;
    if (outside(m_geometry.height, kMinHeight, kMaxSize))
        m_geometry.height = kDefaultHeight;
}

void CRegion::fitIntoScreen()
{
    // An area that reaches past the right or bottom edge is cut at it; one that would keep less
    // than a dot starts at the screen's edge instead. The sums are taken in 64 bits: the screen
    // size is whatever its record holds.
    const RegionDisplayInfo& display = m_context.display;
    const qint64 margin = m_context.nBorderWidth;
    const auto fit = [margin](int& position, int& size, qint64 screenSize) {
        if (position + size + margin <= screenSize)
            return;
        if (screenSize - margin - position < 1)
            position = 0;
        size = int(std::clamp<qint64>(screenSize - position - margin, INT_MIN, INT_MAX));
    };
    fit(m_geometry.x, m_geometry.width, display.nScreenWidth);
    fit(m_geometry.y, m_geometry.height, display.nScreenHeight);
}

void CRegion::SaveToNode()
{
    if (!hasGeometry())
        return;
    const GeometryKeys& keys = geometryKeys(m_kind);
    m_node->SetAttributeInt(keys.borderType, m_borderType);
    m_node->SetAttributeInt(keys.borderWidth, m_borderWidth);
    m_node->SetAttributeInt(keys.x, m_geometry.x);
    m_node->SetAttributeInt(keys.y, m_geometry.y);
    m_node->SetAttributeInt(keys.width, m_geometry.width);
    m_node->SetAttributeInt(keys.height, m_geometry.height);
    m_node->SetAttributeInt(kSelectedKey, m_selected);
}

AreaRect CRegion::GetRect() const
{
    const int zoom = m_context.display.nZoom;
    return {m_geometry.x * zoom, m_geometry.y * zoom, m_geometry.width * zoom,
            m_geometry.height * zoom};
}

bool CRegion::SetRect(int x, int y, int width, int height)
{
    const int zoom = m_context.display.nZoom;
    if (!hasGeometry() || zoom == 0)
        return false;
    const bool changed = width / zoom != m_geometry.width || height / zoom != m_geometry.height;
    m_geometry = {x / zoom, y / zoom, width / zoom, height / zoom};
    return changed;
}

int CRegion::GetBorderWidth() const
{
    return m_borderType != 0 ? m_borderWidth : 0;
}
