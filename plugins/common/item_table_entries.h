#pragma once

// What the item plug-ins on the clock frame's buffer entries whose areas play frames (multi-colour
// text, hypertext, text) add to the frame's table alike: the border plug-in handed on to their
// current editor, the program's messages pre-translated by it, and their own frame block and
// frame thread.

#include "plugin-api/item/item_plugin.h"
#include "plugins/common/guarded_entry.h"

class QWidget;
struct BorderPluginFunctions;
struct PluginMessage;

// The border plug-in as the program hands it over: `keep` holds it for the editors made later and
// the current `editor` takes it now; nothing happens while there is no editor.
template<class Editor>
void handBorderPlugin(Editor* editor, void (*keep)(BorderPluginFunctions*, QWidget*),
                      BorderPluginFunctions* border, QWidget* borderEditor)
{
    if (editor == nullptr)
        return;
    keep(border, borderEditor);
    editor->SetBorderPlugin(border, borderEditor);
}

// The program's pre-translation of `message` by the current `editor`: nonzero when the editor
// handled the key; 0 without an editor.
template<class Editor> int preTranslateBy(Editor* editor, PluginMessage* message)
{
    if (editor == nullptr)
        return 0;
    return guardedEntry(0, [=] { return editor->PreTranslateMessage(message); });
}

// `table` with the plug-in's own entries 10 and 11, which build and play an area's frames.
inline ItemPluginFunctions withFramePlayer(ItemPluginFunctions table,
                                           decltype(ItemPluginFunctions::BuildFrameData) build,
                                           decltype(ItemPluginFunctions::StartFrameThread) start)
{
    table.BuildFrameData = build;
    table.StartFrameThread = start;
    return table;
}
