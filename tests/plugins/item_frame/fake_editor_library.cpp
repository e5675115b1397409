// A fake embedded editor library for tests, built as LXEdit into a folder of its own. Every slot
// appends "LXEdit <slot> [details]" to the shared call log (tests/fake-plugins/fake_plugin_log.h):
//   CreateEditor, LoadEditor show=<n> <record>, RenderPlanes page=<n> <record>, StoreEditor,
//   FreeBuffer, AllocBuffer <size>, RenderFile mode=<n> <record>
// where <record> lists the record's words as "border x y width height align text-length zoom
// colours multi-line threshold image-threshold text-colour image-colour process".
// StoreEditor writes the text "stored" and alignment 2 into the record LoadEditor bound, freeing
// the text it replaces; RenderPlanes answers one page of three bytes.

#include "tests/fake-plugins/fake_plugin_log.h"

#include "plugin-api/plugin_abi.h"

#include <QWidget>

#include <cstring>
#include <string>

namespace {

EditorItemRecord* boundRecord = nullptr;
std::uint8_t renderedBytes[] = {0x81, 0x42, 0x24};
EditorRenderResult renderResult{0, 1, renderedBytes, 3};

void record(const std::string& line)
{
    fakeplugins::record("LXEdit " + line);
}

std::string words(const EditorItemRecord* r)
{
    if (!r)
        return "null";
    std::string line;
    for (int word : {r->borderWidth, r->x, r->y, r->width, r->height, r->verticalAlign,
                     r->textLength, r->zoom, r->colorType, int(r->multiLine), r->textThreshold,
                     r->imageThreshold, r->textColorIndex, r->imageColorIndex, r->textProcess})
        line += (line.empty() ? "" : " ") + std::to_string(word);
    return line;
}

QWidget* CreateEditor(QWidget* parent)
{
    record("CreateEditor");
    return new QWidget(parent);
}

void LoadEditor(QWidget*, EditorItemRecord* item, int show)
{
    boundRecord = item;
    record("LoadEditor show=" + std::to_string(show) + " " + words(item));
}

void Reserved() {}

EditorRenderResult* RenderPlanes(QWidget*, int page, EditorItemRecord* item)
{
    record("RenderPlanes page=" + std::to_string(page) + " " + words(item));
    return &renderResult;
}

void StoreEditor(QWidget*)
{
    record("StoreEditor");
    if (!boundRecord)
        return;
    delete[] boundRecord->text;
    constexpr char kStored[] = "stored";
    boundRecord->text = new std::uint8_t[sizeof kStored - 1];
    std::memcpy(boundRecord->text, kStored, sizeof kStored - 1);
    boundRecord->textLength = sizeof kStored - 1;
    boundRecord->verticalAlign = kEditorAlignBottom;
}

void FreeBuffer(void* buffer)
{
    record("FreeBuffer");
    delete[] static_cast<std::uint8_t*>(buffer);
}

void* AllocBuffer(int size)
{
    record("AllocBuffer " + std::to_string(size));
    return new std::uint8_t[std::size_t(size)]();
}

int RenderFile(EditorFrameCache*, EditorItemRecord* item, const char16_t*, int mode,
               const char16_t*)
{
    record("RenderFile mode=" + std::to_string(mode) + " " + words(item));
    return 1;
}

EditorFunctions table = {&CreateEditor, &LoadEditor, &Reserved,    &Reserved,  &RenderPlanes,
                         &StoreEditor,  &FreeBuffer, &AllocBuffer, &RenderFile};

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT EditorFunctions* EditorGetFunctions()
{
    return &table;
}
