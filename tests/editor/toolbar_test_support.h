#pragma once

// What the item toolbar's tests share: the main window as the toolbar sees it, and item plug-ins
// written into the test, both writing what they are asked into one list of events, so that a
// test sees the order of "the editor stored its area" and "the send routine ran".

#include "editor/toolbar/item_toolbar_host.h"
#include "plugin-api/item/item_plugin_host.h"

#include <QStringList>

#include <set>

namespace testsupport {

// Events in the order they happened: "StoreItem", "BuildFrameData" ("BuildFrameData page <n>"
// for a multi-colour text area), "FreeBuffer", "send <operation>" (" silent" appended), "export",
// "panes off", "panes on", "log ...". Emptied when a TestItemPlugins is made.
QStringList& toolbarEvents();

class RecordingToolbarHost : public ItemToolbarHost
{
public:
    void RunSendOperation(int operation, bool silent) override;
    bool hasExportDialog() const override { return exportDialog; }
    void RunExportDialog() override;
    void EnableFramePanes(bool enable) override;
    CScreenView* programView() const override { return view; }
    // "log" and the notice's key and arguments but the last (the reason, in the language's words).
    void LogNotices(const std::vector<ImageNotice>& notices) override;

    bool exportDialog = true;
    // Null: the main window cannot preview.
    CScreenView* view = nullptr;
};

// Item plug-ins of the given types for the areas of the project model while the object lives: a
// table whose StoreItem and BuildFrameData write events (BuildFrameData with the page word of a
// multi-colour text block) and whose buffers come from the program's heap (FreeBuffer writes an
// event too). Types not named have
// no plug-in.
class TestItemPlugins : public ItemPluginHost
{
public:
    explicit TestItemPlugins(std::set<int> types);
    ~TestItemPlugins() override;
    TestItemPlugins(const TestItemPlugins&) = delete;
    TestItemPlugins& operator=(const TestItemPlugins&) = delete;

    ItemPluginFunctions* GetPluginFunctions(int type) const override;
    QWidget* GetEditorWindow(int) const override { return nullptr; }
    QObject* GetEditorReceiver(int) const override { return nullptr; }
    void CreateEditorWindow(QWidget*, QWidget*, int) override {}
    void EnsureEditorWindow(int) override {}

private:
    std::set<int> m_types;
};

} // namespace testsupport
