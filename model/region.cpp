#include "model/region.h"

#include "model/lx_node.h"
#include "model/program.h"
#include "model/screen.h"

CRegion::CRegion(CProgram* program, LXNode* node, int kind, bool saveBack, int layer)
    : m_kind(kind)
    , m_node(node)
    , m_program(program)
    , m_params(makeRegionParams(kind))
    , m_layer(layer)
{
    InitFromScreen();
    LoadFromNode(*m_node, saveBack);
    if (saveBack)
        SaveToNode();
}

CRegion::~CRegion()
{
    if (m_params)
        m_params->release(paramsEnv().plugin);
    DeleteNodeTree(m_node);
}

RegionParamsEnv CRegion::paramsEnv() const
{
    return {m_context, m_ranges, nullptr};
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
    // Rebuilt whatever the kind, so that loading an area twice gives the same table.
    m_ranges.InitParamRanges();
    if (m_params)
        m_params->load(node, defaultsOnly, paramsEnv());
}

void CRegion::SaveToNode()
{
    if (m_params)
        m_params->save(*m_node, paramsEnv());
}

AreaRect CRegion::GetRect() const
{
    const AreaRect dots = geometry();
    const int zoom = m_context.display.nZoom;
    return {dots.x * zoom, dots.y * zoom, dots.width * zoom, dots.height * zoom};
}

bool CRegion::SetRect(int x, int y, int width, int height)
{
    const int zoom = m_context.display.nZoom;
    if (!m_params || zoom == 0)
        return false;
    const AreaRect old = m_params->rect();
    const AreaRect dots{x / zoom, y / zoom, width / zoom, height / zoom};
    m_params->setRect(dots);
    return dots.width != old.width || dots.height != old.height;
}

int CRegion::GetBorderWidth() const
{
    return m_params && m_params->borderType() != 0 ? m_params->borderWidth() : 0;
}

void CRegion::SetSelected(int value)
{
    if (m_params)
        m_params->setSelected(value);
}
