#include "model/area/region.h"

#include "model/area/params/region_params_kinds.h"
#include "model/area/region_geometry.h"
#include "model/area/region_plugin_host.h"
#include "model/area/region_preview.h"
#include "model/image/screen_image.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "model/tree/attribute_node.h"
#include "platform/threads/window_message.h"
#include "platform/threads/worker_thread.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_common.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/item/item_plugin_host.h"

#include <QDebug>

namespace {

// How long a Flash player may take to stop before the area gives up on it.
constexpr int kPlayerStopWait_ms = 1000;

} // namespace

CRegion::CRegion(CProgram* program, AttributeNode* node, int kind, bool saveBack, int layer)
    : m_kind(kind)
    , m_node(node)
    , m_program(program)
    , m_params(makeRegionParams(kind))
    , m_layer(layer)
{
    // The plug-ins read the application settings from the area, as they were when it was made.
    ApplySettings(m_context.display, theSystemSettings());
    InitFromScreen();
    LoadFromNode(*m_node, saveBack);
    if (saveBack)
        SaveToNode();
}

void ApplySettings(RegionDisplayInfo& display, const SystemSettings& settings)
{
    display.nTextScan = settings.textScanThreshold;
    display.nImageScan = settings.imageScanThreshold;
    display.nTextColorIndex = settings.textFilterColor;
    display.nImageColorIndex = settings.imageFilterColor;
    display.nTextProcess = settings.textDirection;
    display.bSwapBG = settings.swapBlueGreen;
}

CRegion::~CRegion()
{
    ItemPluginFunctions* table = GetPluginTable();
    releaseFrameData(table);
    if (table && m_params && m_params->block()) {
        // The editor must not keep writing into a block that is gone.
        table->LoadItem(nullptr, nullptr, nullptr, 0);
    }
    if (m_params)
        m_params->release(table);
    DeleteNodeTree(m_node);
}

bool CRegion::releaseFrameData(const ItemPluginFunctions* table)
{
    if (WorkerThread* player = m_frameData.playerThread) {
        m_frameData.playerStop = 1;
        player->requestStop();
        if (!player->join(kPlayerStopWait_ms)) {
            // The player may still read the frame block: it is left to the player.
            qWarning() << "area player did not stop; its frame data is kept";
            return false;
        }
    }
    if (m_frameData.data && table)
        table->FreeBuffer(m_frameData.data, kBufferPluginHeap);
    m_frameData.data = nullptr;
    m_frameData.length = 0;
    return true;
}

RegionParamsEnv CRegion::paramsEnv() const
{
    return {m_context, m_ranges, GetPluginTable()};
}

void CRegion::InitFromScreen()
{
    const CScreen* screen = m_program->screen();
    RegionDisplayInfo& display = m_context.display;
    display.nScreenWidth = screen->width;
    display.nScreenHeight = screen->height;
    display.nZoom = screen->zoom;
    display.nFixed20 = 20;
    display.nColorType = screen->color;
    display.pLanguageTable = &theLanguageTable();
    display.m_ScreenType = screen->screenType;
    display.m_bUseBG = screen->backgroundImageAllowed;
    // Areas keep clear of a magic border, not of a classic one (type 1).
    m_context.nBorderWidth =
        m_program->BorderType != 0 && m_program->BorderType != 1 ? m_program->WidthMagic : 0;
    m_context.nProgramFlag = m_program->nProgramFlag;
}

void CRegion::LoadFromNode(const AttributeNode& node, bool defaultsOnly)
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

std::vector<PageFileRefusal> CRegion::CopyHyperTextFiles()
{
    return m_params ? copyHyperTextPageFiles(*m_params) : std::vector<PageFileRefusal>{};
}

// --- Geometry ---

AreaRect CRegion::GetRect() const
{
    const AreaRect dots = geometry();
    const qint64 zoom = m_context.display.nZoom;
    return {clampToInt(dots.x * zoom), clampToInt(dots.y * zoom), clampToInt(dots.width * zoom),
            clampToInt(dots.height * zoom)};
}

bool CRegion::SetRect(int x, int y, int width, int height)
{
    const int zoom = m_context.display.nZoom;
    if (!m_params || zoom == 0)
        return false;
    const AreaRect old = m_params->rect();
    const AreaRect dots{x / zoom, y / zoom, width / zoom, height / zoom};
    m_params->setRect(dots);
    tellEditorRectChanged();
    const bool changed = dots.width != old.width || dots.height != old.height;
    if (changed)
        m_previewBitmap.reset();
    return changed;
}

void CRegion::tellEditorRectChanged() const
{
    ItemPluginHost* host = RegionPluginHost();
    if (QObject* editor = host ? host->GetEditorReceiver(pluginType()) : nullptr)
        sendMessage(editor, kEditorRectChangedMessage);
}

int CRegion::GetBorderWidth() const
{
    return m_params && m_params->borderType() != 0 ? m_params->borderWidth() : 0;
}

void CRegion::storeRect(const AreaRect& dots)
{
    if (m_params)
        m_params->setRect(dots);
}

bool CRegion::NormalizeGeometry()
{
    const CScreen& screen = *m_program->screen();
    const int b = m_program->GetBorderWidth();
    AreaRect rect =
        m_params ? m_params->rect() : AreaRect{0, 0, kDefaultAreaWidth, kDefaultAreaHeight};
    bool changed = keepInsideMargin(rect, screen.width, screen.height, b);
    m_context.nBorderWidth = b;
    m_context.display.nScreenWidth = screen.width;
    m_context.display.nScreenHeight = screen.height;
    if (screen.screenType == 1 && m_program->nProgramFlag != 1)
        changed = keepOffDeadCorners(rect, screen, b) || changed;
    storeRect(rect);
    return changed;
}

void CRegion::ResetGeometry(int mode)
{
    if (!m_params)
        return;
    const CScreen& screen = *m_program->screen();
    const qint64 b = m_program->GetBorderWidth();
    const qint64 W = screen.width;
    const qint64 H = screen.height;
    AreaRect rect = m_params->rect();
    switch (mode) {
    case 0:
        rect.x = clampToInt(b);
        break;
    case 1:
        rect.x = clampToInt(W - rect.width - b);
        break;
    case 2:
        rect.y = clampToInt(b);
        break;
    case 3:
        rect.y = clampToInt(H - b - rect.height);
        break;
    case 4:
        rect = insideMargin(screen.width, screen.height, int(b));
        break;
    default:
        return;
    }
    m_params->setRect(rect);
}

int CRegion::FitInsideScreen()
{
    const CScreen& screen = *m_program->screen();
    if (!m_params || screen.screenType != 1)
        return 0;
    const int b = m_program->GetBorderWidth();
    const AreaRect rect = m_params->rect();
    std::optional<AreaRect> target;
    if (m_program->nProgramFlag == 0) {
        if (touchesDeadCorner(rect, screen, b))
            target = crossCentrePart(screen, b);
    } else if (m_program->nProgramFlag == 1) {
        const AreaRect whole{0, 0, screen.width, screen.height};
        const bool inside = rect.x >= 0 && rect.y >= 0 && rect.right() <= whole.right() &&
                            rect.bottom() <= whole.bottom();
        if (!inside)
            target = insideMargin(screen.width, screen.height, b);
    }
    if (target) {
        const qint64 zoom = m_context.display.nZoom;
        SetRect(clampToInt(target->x * zoom), clampToInt(target->y * zoom),
                clampToInt(target->width * zoom), clampToInt(target->height * zoom));
    }
    return 0;
}

// --- Pages and selection ---

int CRegion::GetPageCount() const
{
    return m_params ? m_params->pageCount() : 1;
}

void CRegion::SetPageCount(int count)
{
    if (m_params)
        m_params->setPageCount(count);
}

int CRegion::GetCurrentPage() const
{
    return m_params ? m_params->currentPage() : 1;
}

void CRegion::SetCurrentPage(int page)
{
    if (m_params)
        m_params->setCurrentPage(page);
}

void CRegion::SetSelected(int value)
{
    if (m_params)
        m_params->setSelected(value);
}

QByteArray CRegion::GetBackgroundSettings() const
{
    if (!m_params)
        return {};
    const std::optional<AreaImageFields::Text> text = m_params->imageFields().text;
    if (!text)
        return {};
    return QByteArray(reinterpret_cast<const char*>(text->background.data()),
                      qsizetype(text->background.size()));
}

// --- The plug-in ---

int CRegion::pluginType() const
{
    return ItemKindToPluginType(m_kind);
}

ItemPluginFunctions* CRegion::GetPluginTable() const
{
    return RegionPluginTable(pluginType());
}

void* CRegion::GetParamBlock()
{
    if (!m_params)
        return nullptr;
    if (m_kind == kFlashArea)
        m_params->setMemoryLimit(controllerMemoryLimit(m_program->screen()->programMemory));
    return m_params->block();
}

bool CRegion::BindToEditor(int show)
{
    ItemPluginFunctions* table = GetPluginTable();
    void* block = GetParamBlock();
    if (!table || !block)
        return false;
    table->LoadItem(block, &m_context.display, &m_context, show);
    return true;
}

FrameDataResult* CRegion::BuildFrameData()
{
    ItemPluginFunctions* table = GetPluginTable();
    if (!releaseFrameData(table))
        return &m_frameData;
    if (void* block = table ? GetParamBlock() : nullptr)
        table->BuildFrameData(&m_frameData, block, &m_context.display, &m_context);
    return &m_frameData;
}

const QImage* CRegion::RenderBitmap(bool refresh)
{
    if (ItemPluginHost* host = RegionPluginHost())
        host->EnsureEditorWindow(pluginType());
    if (refresh && !m_keepBitmap)
        m_previewBitmap.reset();
    m_keepBitmap = false;
    if (m_previewBitmap)
        return &*m_previewBitmap;
    ItemPluginFunctions* table = GetPluginTable();
    void* block = table ? GetParamBlock() : nullptr;
    if (!block)
        return nullptr;
    int length = 0;
    const std::uint8_t* rows =
        table->RenderPreview(GetCurrentPage(), &length, block, &m_context.display, &m_context);
    return cachePreview(rows, length);
}

const QImage* CRegion::RenderBitmapFrom(const std::uint8_t* rows, qint64 length)
{
    if (ItemPluginHost* host = RegionPluginHost())
        host->EnsureEditorWindow(pluginType());
    if (!m_keepBitmap)
        m_previewBitmap.reset();
    m_keepBitmap = false;
    if (m_previewBitmap)
        return &*m_previewBitmap;
    return cachePreview(rows, length);
}

const QImage* CRegion::cachePreview(const std::uint8_t* rows, qint64 length)
{
    if (!rows)
        return nullptr;
    const AreaRect view = GetRect();
    QImage picture =
        previewFromPixelRows(rows, length, view.width, view.height,
                             clampToInt(qint64(GetBorderWidth()) * m_context.display.nZoom));
    if (picture.isNull())
        return nullptr;
    m_previewBitmap = std::move(picture);
    return &*m_previewBitmap;
}
