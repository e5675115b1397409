#pragma once

// The host of the item plug-ins (one per item type) and of the border plug-in: the plug-in
// registry (plugin-api/host/plugin_registry.h), which loads and checks them when the host is
// built, and their editors, which the host creates when the program view first shows (or one at
// a time when an area needs its editor). It offers the editors the user-interface thread's
// messages, tells them the language name, and destroys them before the registry unloads the
// plug-ins. It lives as long as the program: built before the main frame, destroyed after it.
// While it lives, the areas of the project model find their plug-ins through it
// (RegionPluginHost).

#include "platform/app_folders.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_plugin_host.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

struct BorderPluginFunctions;
struct ItemPluginFunctions;

class CItemPluginHost : public ItemPluginHost
{
public:
    // Loads the item plug-ins from `pluginFolder`, in the program's fixed order; a file that does
    // not load, was built against other records or lacks an entry is skipped.
    explicit CItemPluginHost(const QString& pluginFolder = GetPluginDirectory());
    ~CItemPluginHost() override;
    CItemPluginHost(const CItemPluginHost&) = delete;
    CItemPluginHost& operator=(const CItemPluginHost&) = delete;

    ItemPluginFunctions* GetPluginFunctions(int type) const override;
    QWidget* GetEditorWindow(int type) const override;
    QObject* GetEditorReceiver(int type) const override;
    // Creates the editor of that type when it does not exist yet, hides it and posts it the
    // current language name so that it labels itself.
    void CreateEditorWindow(QWidget* parent, QWidget* notify, int type) override;
    void EnsureEditorWindow(int type) override;

    // Creates the border editor and then every item editor that does not exist yet, hidden.
    void CreateAllEditorWindows(QWidget* parent, QWidget* notify);
    // Posts the language name to every existing editor, hidden ones included, so that an editor
    // shown later already carries the new language's texts.
    void PostToVisibleWindows(const QString& languageName);

    // Where the current language name comes from; an editor created on demand is told it.
    void SetLanguageNameSource(std::function<QString()> source);

    // Why plug-ins were skipped, one line each, in the order they were tried.
    QStringList loadProblems() const { return m_registry.loadProblems(); }

private:
    struct EditorEntry
    {
        ItemPluginFunctions* functions = nullptr;
        // Null again when the editor's parent destroyed it.
        QPointer<QWidget> editor;
        // The plug-in made an editor, so it gets DestroyEditor before it is unloaded.
        bool editorCreated = false;
        int type = 0;
    };

    EditorEntry* findEntry(int type) const;
    void loadBorderEditor();
    void createEditor(EditorEntry& entry, QWidget* parent, QWidget* notify);
    void bindBorderAndHide(EditorEntry& entry);
    void rememberEditorWindows(QWidget* parent, QWidget* notify);

    // Destroyed last: the border plug-in stays loaded until its editor is gone.
    PluginRegistry m_registry;
    // One per loaded item plug-in, in loading order.
    std::vector<std::unique_ptr<EditorEntry>> m_entries;

    BorderPluginFunctions* m_borderFunctions = nullptr;
    QPointer<QWidget> m_borderEditor;
    bool m_borderTried = false;
    // The property pane and canvas the program view gave; editors made later get them too.
    QPointer<QWidget> m_editorParent;
    QPointer<QWidget> m_editorNotify;

    std::function<QString()> m_languageName;
};
