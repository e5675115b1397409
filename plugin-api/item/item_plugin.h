#pragma once

// The table of entry points that every item plug-in returns from its exported GetFunctions, in
// slot order. The program and the plug-ins are built against this one header.
//
// Threads: a plug-in starts no thread of its own. Every thread that runs its code (a player, a
// capture job) is started through player/ (player/plugin_thread.h) with the plug-in's data and
// callbacks, and player/ runs the loop. Such a thread pins the plug-in's library: when the program
// unloads the plug-in, its code stays in memory until the last such thread has ended. Threads are
// stopped cooperatively and joined, never detached; one that does not stop in time is kept and
// joined once it has ended, and keeps the buffers it uses until then.

#include <cstdint>

class QEvent;
class QObject;
class QWidget;
class WorkerThread;
struct BorderPluginFunctions;
struct FrameDataResult;
struct FrameTarget;
struct ItemSendData;
struct RegionContext;
struct RegionDisplayInfo;

// A message of the program's user-interface thread, offered to the plug-in editors before the
// program handles it.
struct PluginMessage
{
    QObject* receiver = nullptr;
    QEvent* event = nullptr;
};

// Messages between the program and the item editors (numbered as in
// platform/threads/window_message.h). The program tells an editor that its area's rectangle
// changed; the editor reads the bound block again before the message returns.
constexpr std::uint32_t kEditorRectChangedMessage = 0x400 + 11;
// An editor tells its notify window (the canvas) of a change, with the names all parts use:
// the item changed (wParam -1 from a multi-colour text editor: draw the area from its frame
// data); the item's page changed; the editor's state changed; the areas no longer fit the screen
// (the same number as kEditorRectChangedMessage, in the other direction).
constexpr std::uint32_t WM_ITEM_CHANGED = 0x52D;
constexpr std::uint32_t WM_ITEM_PAGECHANGED = 0x52E;
constexpr std::uint32_t WM_EDITOR_NOTIFY = 0x4C8;
constexpr std::uint32_t WM_EDITOR_RECTCHANGED = kEditorRectChangedMessage;
// The program tells an editor the current language name: wParam points to its characters
// (QChar), lParam gives their count.
constexpr std::uint32_t kEditorLanguageMessage = 0x400 + 209;

struct ItemPluginFunctions
{
    // 0: creates the plug-in's modeless editor as a child of `parent`; `notify` receives the
    // editor's change messages.
    QWidget* (*CreateEditor)(QWidget* parent, QWidget* notify);
    // 1: binds an area's parameter block and display records to the editor; all null unbinds.
    void (*LoadItem)(void* params, RegionDisplayInfo* display, RegionContext* context, int show);
    // 2: before the plug-in is unloaded, when its editor exists.
    int (*DestroyEditor)();
    // 3: writes the editor's state into the bound parameter block.
    int (*StoreItem)();
    // 4: the area's bytes for the controller; the record stays the plug-in's.
    ItemSendData* (*BuildSendData)(void* params, RegionDisplayInfo* display, RegionContext* context,
                                   int reserved);
    void (*Reserved5)();
    void (*Reserved6)(int);
    void (*Reserved7)(int);
    // 8, 9: buffers that the plug-in owns; kind 0 its own heap, 1 its embedded editor library,
    // 2 the border plug-in's allocator.
    void (*FreeBuffer)(void* buffer, int kind);
    void* (*AllocBuffer)(int size, int kind);
    // 10: builds the frame data that previews play; returns `out`.
    FrameDataResult* (*BuildFrameData)(FrameDataResult* out, void* params,
                                       RegionDisplayInfo* display, RegionContext* context);
    // 11: starts a player thread for a preview; returns its id, or 0/1 when there is no player.
    // The thread is started through player/, never by the plug-in itself.
    int (*StartFrameThread)(FrameTarget* target, FrameDataResult* frames, WorkerThread** outThread);
    // 12: a page of the area as LED dots in view pixels, for the area less its own border: rows of
    // 24-bit pixels (red, green, blue bytes), each row padded to a multiple of 4 bytes, top row
    // first; *outLength is their byte count. The rows stay the plug-in's.
    const std::uint8_t* (*RenderPreview)(int page, int* outLength, void* params,
                                         RegionDisplayInfo* display, RegionContext* context);
    int (*Reserved13)(int);
    int (*Reserved14)(int);
    int (*Reserved15)(int);
    int (*Reserved16)(int);
    // 17: non-zero when the editor consumed the message. The program no longer offers its
    // messages here (the editors take their keys as key events); the slot stays, filled, because
    // the table is read by position and its size is part of the fingerprint, so plug-ins built
    // against it keep loading.
    int (*PreTranslateMessage)(PluginMessage* message);
    // 18: the border plug-in's table and editor, right after CreateEditor.
    void (*SetBorderPlugin)(BorderPluginFunctions* border, QWidget* borderEditor);
};
