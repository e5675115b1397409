#include "plugins/item_frame/editor_library_binding.h"

#include "platform/app_folders.h"
#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/region_records.h"

namespace item_frame {

namespace {

template<class Border> int borderWidthOf(const Border& border)
{
    return border.BorderType ? border.WidthMagic : 0;
}

template<class Border>
EditorItemRecord recordOf(const Border& border, const ItemRect& rect, std::int32_t verticalAlign,
                          std::uint8_t* text, std::int32_t textLength,
                          const RegionDisplayInfo& display, bool analogClock)
{
    EditorItemRecord record;
    record.borderWidth = borderWidthOf(border);
    record.x = rect.PointX;
    record.y = rect.PointY;
    record.width = rect.AreaW;
    record.height = rect.AreaH;
    record.verticalAlign = verticalAlign;
    record.text = text;
    record.textLength = textLength;
    setScreenWords(record, display);
    // The analog clock's fixed text wraps inside its area; the others keep one line.
    record.multiLine = analogClock ? 1 : 0;
    return record;
}

} // namespace

void setScreenWords(EditorItemRecord& record, const RegionDisplayInfo& display)
{
    record.zoom = display.nZoom;
    record.colorType = display.nColorType;
    record.textThreshold = display.nTextScan;
    record.imageThreshold = display.nImageScan;
    record.textColorIndex = display.nTextColorIndex;
    record.imageColorIndex = display.nImageColorIndex;
    record.textProcess = display.nTextProcess;
}

EditorLibraryBinding::EditorLibraryBinding()
    : m_fileName(QString::fromLatin1(kEditorLibraryFileName))
{}

void EditorLibraryBinding::setLocation(const QString& folder, const QString& fileName)
{
    m_folder = folder;
    m_fileName = fileName;
}

bool EditorLibraryBinding::load()
{
    if (m_functions)
        return true;
    const QString folder = m_folder.isEmpty() ? GetLibraryDirectory() : m_folder;
    if (!m_library.isLoaded() && !m_library.load(folder, m_fileName, kEditorLibraryEntry))
        return false;
    m_functions = m_library.functions<EditorFunctions>();
    if (!m_functions)
        m_library.unload();
    return m_functions != nullptr;
}

void EditorLibraryBinding::unload()
{
    m_functions = nullptr;
    m_library.unload();
}

QWidget* EditorLibraryBinding::createEditor(QWidget* parent)
{
    return m_functions ? m_functions->CreateEditor(parent) : nullptr;
}

void EditorLibraryBinding::loadEditor(QWidget* editor, EditorItemRecord* record, int show)
{
    if (m_functions)
        m_functions->LoadEditor(editor, record, show);
}

EditorRenderResult* EditorLibraryBinding::renderPlanes(QWidget* editor, int page,
                                                       EditorItemRecord* record)
{
    if (!m_functions || !editor || !page || !record)
        return nullptr;
    return m_functions->RenderPlanes(editor, page, record);
}

void EditorLibraryBinding::storeEditor(QWidget* editor)
{
    if (m_functions)
        m_functions->StoreEditor(editor);
}

void EditorLibraryBinding::freeBuffer(void* buffer)
{
    if (m_functions)
        m_functions->FreeBuffer(buffer);
}

void* EditorLibraryBinding::allocBuffer(int size)
{
    return load() ? m_functions->AllocBuffer(size) : nullptr;
}

int EditorLibraryBinding::renderFile(EditorFrameCache* cache, EditorItemRecord* record,
                                     const char16_t* path, int mode, const char16_t* languageName)
{
    return m_functions ? m_functions->RenderFile(cache, record, path, mode, languageName) : 0;
}

std::optional<EditorItemRecord> editorItemRecord(const DialItemParams* item,
                                                 const RegionDisplayInfo* display)
{
    if (!item || !display)
        return std::nullopt;
    return recordOf(item->border, item->rect, item->VAlign_Dial, item->Back_Text_Dial,
                    item->fixedTextLength, *display, true);
}

std::optional<EditorItemRecord> editorItemRecord(const TimingItemParams* item,
                                                 const RegionDisplayInfo* display)
{
    if (!item || !display)
        return std::nullopt;
    return recordOf(item->border, item->rect, item->VAlign_timing, item->Back_Text_timing,
                    item->fixedTextLength, *display, false);
}

std::optional<EditorItemRecord> editorItemRecord(const TempItemParams* item,
                                                 const RegionDisplayInfo* display)
{
    if (!item || !display)
        return std::nullopt;
    return recordOf(item->border, item->rect, item->VAlign_Temp, item->Back_Text_Temp,
                    item->fixedTextLength, *display, false);
}

void takeEditorText(const EditorItemRecord& record, DialItemParams& item)
{
    item.Back_Text_Dial = record.text;
    item.fixedTextLength = record.textLength;
    item.VAlign_Dial = record.verticalAlign;
}

void takeEditorText(const EditorItemRecord& record, TimingItemParams& item)
{
    item.Back_Text_timing = record.text;
    item.fixedTextLength = record.textLength;
    item.VAlign_timing = record.verticalAlign;
}

void takeEditorText(const EditorItemRecord& record, TempItemParams& item)
{
    item.Back_Text_Temp = record.text;
    item.fixedTextLength = record.textLength;
    item.VAlign_Temp = record.verticalAlign;
}

} // namespace item_frame
