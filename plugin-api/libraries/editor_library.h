#pragma once

// The embedded rich-text editor library LXEdit ("LXEdit.so" in the library folder, export
// EditorGetFunctions): the editor window the text and clock-type plug-ins embed, and the renderer
// of its text into LED bit planes. The plug-ins load it by file name; without it they skip every
// call below.

#include <cstdint>

class QWidget;

// A page file (the RTF text of a page, "*.hf") larger than this is not a text anyone typed: the
// library does not read it, and the program copies none.
constexpr std::int64_t kLargestPageFile = 16 * 1024 * 1024;

// What the editor library binds to, renders from and stores into. The text plug-ins call it their
// text layout, the clock-type plug-ins their item record; both fill the same fields in this order.
struct EditorItemRecord
{
    // Border width in LEDs (0 without a border); the content lies inside it.
    std::int32_t borderWidth = 0;
    // The area on the screen in LEDs, border included.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Editor word C: the vertical alignment of the text in the content rectangle, 0 centred,
    // 1 top, 2 bottom (kEditorAlign*). The library writes it back when the user changes it.
    std::int32_t verticalAlign = 0;
    // 0 pages; 1 one long line cut into consecutive frames of the content width (moving left or
    // right); 2 one long column of wrapped lines cut into consecutive frames of the content height
    // (moving up).
    std::int32_t continuousMode = 0;
    // Editor words A and B: the text in its stored form (RTF bytes, not terminated), allocated
    // through AllocBuffer. StoreEditor replaces it with a new buffer and frees the one it replaces.
    std::uint8_t* text = nullptr;
    std::int32_t textLength = 0;
    // LED dot size in view pixels (1..3) and colour planes (0 one, 1 two, 2 three).
    std::int32_t zoom = 1;
    std::int32_t colorType = 0;
    // Rows the text moves down (negative: up), and its vertical stretch in percent (-99..;
    // 0 keeps the glyphs' own height, 100 doubles it).
    std::int32_t verticalPosition = 0;
    std::int32_t verticalStretch = 0;
    // 1: the text wraps at the content width and pages go down (multi-line areas, page files);
    // 0: each paragraph stays one line and pages go across.
    std::uint8_t multiLine = 0;
    // Copied from the screen's display record: the threshold at which a colour channel lights its
    // plane (1..255; anything else counts as 30), and four words the library keeps unread.
    std::int32_t textThreshold = 0;
    std::int32_t imageThreshold = 0;
    std::int32_t textColorIndex = 0;
    std::int32_t imageColorIndex = 0;
    std::int32_t textProcess = 0;
};
using TextLayout = EditorItemRecord;

constexpr std::int32_t kEditorAlignCentre = 0;
constexpr std::int32_t kEditorAlignTop = 1;
constexpr std::int32_t kEditorAlignBottom = 2;

// What RenderPlanes returns; owned by the library until its next render call.
//
// data holds pageCount pages one after another, each length / pageCount bytes; a page is its
// planes (red, then green, then blue, as many as colorType + 1), each of H rows of R bytes for the
// content rectangle inside the border: with X = x + border, W = width - 2 x border,
// H = height - 2 x border, content column c is bit (X mod 8) + c of its row counted from the most
// significant bit, R = ((X mod 8) + W + 7) / 8. Set bits are lit LEDs; bits outside the content
// are 0.
struct EditorRenderResult
{
    // 0 when every page holds the whole text; 1 when text lay outside the pages (a line taller
    // than the content, or more than kEditorMaxPages pages of it).
    std::int32_t result = 0;
    std::int32_t pageCount = 0;
    std::uint8_t* data = nullptr;
    std::int32_t length = 0;
};

// A render of a page file (RenderFile): frameCount frames of the RenderPlanes page layout, one
// after another in data. The data is the library's: the next RenderFile into the same cache
// replaces it, and the host never frees it. A cache starts zeroed.
struct EditorFrameCache
{
    std::int32_t valid = 0;
    std::int32_t frameCount = 0;
    std::uint8_t* data = nullptr;
    std::int32_t length = 0;
};

// No text renders into more pages than this; the rest is dropped and result says so.
constexpr std::int32_t kEditorMaxPages = 2000;

// The editor library's table, in slot order. Slots 2 and 3 are kept free.
struct EditorFunctions
{
    // 0: the editor window, a child of `parent`. It posts WM_EDITOR_NOTIFY (0x4C8) to `parent`
    // when the user changes the text, and relabels itself on WM_EDITOR_SETLANGUAGE (0x4D1, the
    // language name's characters in wParam, their count in lParam).
    QWidget* (*CreateEditor)(QWidget* parent);
    // 1: binds `record` to `editor` and shows its text (show non-zero: the editor is shown).
    // A null editor does nothing: RenderFile takes its record itself.
    void (*LoadEditor)(QWidget* editor, EditorItemRecord* record, int show);
    void (*Reserved2)();
    void (*Reserved3)();
    // 4: renders `page` (1 = the first; -1 all pages) of the record's text; null when the record
    // has no content rectangle. An empty text is one dark page.
    EditorRenderResult* (*RenderPlanes)(QWidget* editor, int page, EditorItemRecord* record);
    // 5: writes the editor's vertical alignment into the bound record, and its text when the user
    // changed it since LoadEditor (an unchanged text keeps its bytes).
    void (*StoreEditor)(QWidget* editor);
    // 6, 7: the buffers of EditorItemRecord::text.
    void (*FreeBuffer)(void* buffer);
    void* (*AllocBuffer)(int size);
    // 8: renders a page file (RTF) into `cache`. mode 1 first opens the page editor on the file
    // (an empty text when `path` is null or the file is missing) and, when the user confirms a
    // changed text, writes the file (when `path` is given) before rendering; mode 0 only renders,
    // and a null path or a file that cannot be read renders nothing. `languageName`
    // (null-terminated) labels the page editor. Returns 1 when the cache holds frames, else 0.
    int (*RenderFile)(EditorFrameCache* cache, EditorItemRecord* record, const char16_t* path,
                      int mode, const char16_t* languageName);
};

constexpr std::uint32_t WM_EDITOR_SETLANGUAGE = 0x400 + 209;

// The editor library's file name (as the program knows it) and export.
inline constexpr const char* kEditorLibraryFileName = "LXEdit.dll";
inline constexpr const char* kEditorLibraryEntry = "EditorGetFunctions";
