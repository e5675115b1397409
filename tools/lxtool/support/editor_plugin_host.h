#pragma once

// The plug-ins of one lxtool run with the editors that some of them encode through: the text
// plug-in renders its areas only while its editor exists, as in the program. The model asks for
// an editor (EnsureEditorWindow) before it compiles an area; this host then creates the plug-in's
// editor, hidden, under a window of its own, and keeps it until the run ends. The editors go
// before their plug-ins are unloaded.

#include "plugin-api/host/plugin_registry.h"

#include <QPointer>

#include <map>
#include <memory>

class QWidget;

namespace lxtool {

class EditorPluginHost : public PluginRegistry
{
public:
    explicit EditorPluginHost(const QString& pluginFolder = GetPluginDirectory());
    ~EditorPluginHost() override;

    QWidget* GetEditorWindow(int type) const override;
    QObject* GetEditorReceiver(int type) const override;
    void CreateEditorWindow(QWidget* parent, QWidget* notify, int type) override;
    void EnsureEditorWindow(int type) override;

private:
    std::unique_ptr<QWidget> m_editorParent;
    std::map<int, QPointer<QWidget>> m_editors;
};

} // namespace lxtool
