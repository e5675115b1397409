#include "shell/app/item_plugin_host.h"

#include "model/area/region_plugin_host.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"

#include <utility>

CItemPluginHost::CItemPluginHost(const QString& pluginFolder)
    : m_registry(pluginFolder)
{
    for (const PluginRegistry::ItemPlugin& plugin : m_registry.itemPlugins()) {
        auto entry = std::make_unique<EditorEntry>();
        entry->functions = plugin.functions;
        entry->type = plugin.type;
        m_entries.push_back(std::move(entry));
    }
    SetRegionPluginHost(this);
}

CItemPluginHost::~CItemPluginHost()
{
    if (RegionPluginHost() == this)
        SetRegionPluginHost(nullptr);
    for (auto& entry : m_entries) {
        if (entry->editorCreated)
            entry->functions->DestroyEditor();
        // A widget must not outlive the library that holds its code.
        delete entry->editor.data();
        m_registry.UnloadItemPlugin(entry->type);
    }
    m_entries.clear();
    delete m_borderEditor.data();
}

void CItemPluginHost::loadBorderEditor()
{
    if (m_borderTried)
        return;
    m_borderTried = true;
    m_borderFunctions = m_registry.LoadBorderPlugin();
    if (m_borderFunctions)
        m_borderEditor = m_borderFunctions->CreateEditor();
}

CItemPluginHost::EditorEntry* CItemPluginHost::findEntry(int type) const
{
    for (const auto& entry : m_entries) {
        if (entry->type == type)
            return entry.get();
    }
    return nullptr;
}

ItemPluginFunctions* CItemPluginHost::GetPluginFunctions(int type) const
{
    return m_registry.GetPluginFunctions(type);
}

QWidget* CItemPluginHost::GetEditorWindow(int type) const
{
    const EditorEntry* entry = findEntry(type);
    return entry ? entry->editor.data() : nullptr;
}

QObject* CItemPluginHost::GetEditorReceiver(int type) const
{
    return GetEditorWindow(type);
}

void CItemPluginHost::createEditor(EditorEntry& entry, QWidget* parent, QWidget* notify)
{
    entry.editor = entry.functions->CreateEditor(parent, notify);
    entry.editorCreated = entry.editorCreated || entry.editor;
}

void CItemPluginHost::bindBorderAndHide(EditorEntry& entry)
{
    entry.functions->SetBorderPlugin(m_borderFunctions, m_borderEditor.data());
    if (entry.editor)
        entry.editor->hide();
}

void CItemPluginHost::rememberEditorWindows(QWidget* parent, QWidget* notify)
{
    m_editorParent = parent;
    m_editorNotify = notify;
}

void CItemPluginHost::CreateAllEditorWindows(QWidget* parent, QWidget* notify)
{
    rememberEditorWindows(parent, notify);
    loadBorderEditor();
    for (auto& entry : m_entries) {
        // An editor made on demand before stays; a second one would orphan the first.
        if (entry->editor)
            continue;
        createEditor(*entry, parent, notify);
        bindBorderAndHide(*entry);
    }
}

void CItemPluginHost::CreateEditorWindow(QWidget* parent, QWidget* notify, int type)
{
    rememberEditorWindows(parent, notify);
    EditorEntry* entry = findEntry(type);
    if (!entry || entry->editor)
        return;
    // The border editor exists before any item editor is handed it.
    loadBorderEditor();
    createEditor(*entry, parent, notify);
    bindBorderAndHide(*entry);
    if (entry->editor)
        postLanguageName(entry->editor, m_languageName ? m_languageName() : QString());
}

void CItemPluginHost::EnsureEditorWindow(int type)
{
    if (m_editorParent)
        CreateEditorWindow(m_editorParent, m_editorNotify, type);
}

void CItemPluginHost::PostToVisibleWindows(const QString& languageName)
{
    for (const auto& entry : m_entries) {
        if (entry->editor)
            postLanguageName(entry->editor, languageName);
    }
}

void CItemPluginHost::SetLanguageNameSource(std::function<QString()> source)
{
    m_languageName = std::move(source);
}
