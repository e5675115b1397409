#pragma once

// The background text editor of a clock page (count, temperature): the editor library's window,
// living in a "popMsg" window of the page that hands the library's change notices
// (WM_EDITOR_NOTIFY) on to the page. The library edits a record filled from the bound item; a
// store writes the text, its length and the vertical alignment back into that item only, so an
// item bound since never receives another item's text. Without the library there is no editor
// window and every call does nothing.

#include "plugin-api/libraries/editor_library.h"
#include "plugins/item_frame/editor_library_binding.h"

#include <QPointer>
#include <QWidget>

#include <optional>

struct RegionDisplayInfo;
struct WindowMessage;

namespace clock_common {

class ClockTextEditor
{
public:
    // Builds the "popMsg" window under `page`, a MessageWindow that hears of the text's changes,
    // with the library's editor in it; loads the library unless it is bound. Without the library
    // the window stays hidden.
    ClockTextEditor(QWidget* page, item_frame::EditorLibraryBinding& library);
    ~ClockTextEditor();
    ClockTextEditor(const ClockTextEditor&) = delete;
    ClockTextEditor& operator=(const ClockTextEditor&) = delete;

    // The "popMsg" window, for the page's layout.
    QWidget* host() const { return m_host; }
    // The library's window; null without the library.
    QWidget* editor() const { return m_editor; }

    // Shows the item's text. Without an item or a screen the editor is unbound: it then holds no
    // text the program may free.
    template<class Params> void bind(Params* item, const RegionDisplayInfo* display)
    {
        bindRecord(item, item_frame::editorItemRecord(item, display));
    }
    // The editor's text and vertical alignment into `item`, when it is the item bound.
    template<class Params> void store(Params* item)
    {
        if (storeRecord(item))
            item_frame::takeEditorText(m_record, *item);
    }
    // Relabels the editor in the language that an item editor's language message names.
    void relabel(const WindowMessage& languageMessage);
    // Relabels the editor in the language `languageName`; an empty name changes nothing.
    void relabel(const QString& languageName);

private:
    void bindRecord(const void* item, const std::optional<EditorItemRecord>& record);
    bool storeRecord(const void* item);

    item_frame::EditorLibraryBinding& m_library;
    QWidget* m_host = nullptr;
    QPointer<QWidget> m_editor;
    // The record the library's window edits, and the item it was filled from.
    EditorItemRecord m_record;
    const void* m_item = nullptr;
};

} // namespace clock_common
