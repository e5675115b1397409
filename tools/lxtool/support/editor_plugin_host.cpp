#include "tools/lxtool/support/editor_plugin_host.h"

#include "plugin-api/item/item_plugin.h"

#include <QWidget>

namespace lxtool {

EditorPluginHost::EditorPluginHost(const QString& pluginFolder)
    : PluginRegistry(pluginFolder)
{}

EditorPluginHost::~EditorPluginHost()
{
    // A widget must not outlive the library that holds its code.
    for (auto& [type, editor] : m_editors) {
        if (ItemPluginFunctions* functions = GetPluginFunctions(type))
            functions->DestroyEditor();
    }
    m_editorParent.reset();
}

QWidget* EditorPluginHost::GetEditorWindow(int type) const
{
    const auto found = m_editors.find(type);
    return found != m_editors.end() ? found->second.data() : nullptr;
}

QObject* EditorPluginHost::GetEditorReceiver(int type) const
{
    return GetEditorWindow(type);
}

void EditorPluginHost::CreateEditorWindow(QWidget* parent, QWidget* notify, int type)
{
    ItemPluginFunctions* functions = GetPluginFunctions(type);
    if (functions == nullptr || GetEditorWindow(type) != nullptr)
        return;
    QWidget* editor = functions->CreateEditor(parent, notify);
    if (editor == nullptr)
        return;
    functions->SetBorderPlugin(nullptr, nullptr);
    editor->hide();
    m_editors[type] = editor;
}

void EditorPluginHost::EnsureEditorWindow(int type)
{
    if (!m_editorParent)
        m_editorParent = std::make_unique<QWidget>();
    CreateEditorWindow(m_editorParent.get(), nullptr, type);
}

} // namespace lxtool
