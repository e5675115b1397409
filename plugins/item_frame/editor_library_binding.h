#pragma once

// The embedded editor library (LXEdit) as the clock-type plug-ins bind it: loaded by file name from
// the program's library folder, its table kept until the plug-in lets it go. Without the library
// every call is skipped and gives what a missing result gives (null, 0), so the plug-in works on
// without background text.

#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/plugin_loader.h"

#include <QString>

#include <optional>

class QWidget;
struct DialItemParams;
struct RegionDisplayInfo;
struct TempItemParams;
struct TimingItemParams;

namespace item_frame {

class EditorLibraryBinding
{
public:
    EditorLibraryBinding();
    EditorLibraryBinding(const EditorLibraryBinding&) = delete;
    EditorLibraryBinding& operator=(const EditorLibraryBinding&) = delete;

    // Where the library is looked for (the program's library folder and "LXEdit.dll" until set).
    void setLocation(const QString& folder, const QString& fileName);
    // Loads the library unless its table is held already; true when the table is held.
    bool load();
    // Lets the table and the library go.
    void unload();
    bool isBound() const { return m_functions != nullptr; }
    // The library's table, for a plug-in that hands it on; null while the library is not bound.
    const EditorFunctions* functions() const { return m_functions; }

    QWidget* createEditor(QWidget* parent);
    void loadEditor(QWidget* editor, EditorItemRecord* record, int show);
    // The record's planes, or null when the library is absent or any argument is null.
    EditorRenderResult* renderPlanes(QWidget* editor, int page, EditorItemRecord* record);
    void storeEditor(QWidget* editor);
    void freeBuffer(void* buffer);
    // Loads the library first when it is not bound yet.
    void* allocBuffer(int size);
    int renderFile(EditorFrameCache* cache, EditorItemRecord* record, const char16_t* path,
                   int mode, const char16_t* languageName);

private:
    QString m_folder;
    QString m_fileName;
    PluginLibrary m_library;
    EditorFunctions* m_functions = nullptr;
};

// The words of an editor record that come from the screen: the LED size, the colour planes and
// the five words handed on to the editor library.
void setScreenWords(EditorItemRecord& record, const RegionDisplayInfo& display);

// The editor record of an item, from its block and screen; none unless both are given.
std::optional<EditorItemRecord> editorItemRecord(const DialItemParams* item,
                                                 const RegionDisplayInfo* display);
std::optional<EditorItemRecord> editorItemRecord(const TimingItemParams* item,
                                                 const RegionDisplayInfo* display);
std::optional<EditorItemRecord> editorItemRecord(const TempItemParams* item,
                                                 const RegionDisplayInfo* display);

// What StoreEditor wrote into the record goes back into the item: its text, the text's length
// and the vertical alignment.
void takeEditorText(const EditorItemRecord& record, DialItemParams& item);
void takeEditorText(const EditorItemRecord& record, TimingItemParams& item);
void takeEditorText(const EditorItemRecord& record, TempItemParams& item);

} // namespace item_frame
