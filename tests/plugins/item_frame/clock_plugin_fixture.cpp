#include "tests/plugins/item_frame/clock_plugin_fixture.h"

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/item_plugin.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace clocktest {

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

NotifyWindow::NotifyWindow()
    : MessageWindow(this)
{
    onMessage(WM_EDITOR_RECTCHANGED, [this](const WindowMessage&) { return ++rectChanges, 0; });
    onMessage(WM_ITEM_CHANGED, [this](const WindowMessage&) { return ++itemChanges, 0; });
    onMessage(WM_EDITOR_NOTIFY, [this](const WindowMessage&) { return ++editorNotices, 0; });
}

void setUpScreen(RegionDisplayInfo& display, RegionContext& context, LanguageTexts& texts,
                 int height, int colorType)
{
    display.nScreenWidth = 128;
    display.nScreenHeight = height;
    display.nColorType = colorType;
    display.nZoom = 1;
    display.nTextScan = 30;
    display.pLanguageTable = &texts;
    context.display = display;
}

void ClockPluginTest::loadPlugin(const QString& folder, int pluginType)
{
    registry = new PluginRegistry(folder);
    table = registry->GetPluginFunctions(pluginType);
    border = registry->LoadBorderPlugin();
    parent = new QWidget;
    notify = new NotifyWindow;
}

void ClockPluginTest::unloadPlugin()
{
    if (table != nullptr && editor != nullptr)
        table->DestroyEditor();
    editor = nullptr;
    delete borderWindow;
    borderWindow = nullptr;
    delete parent;
    parent = nullptr;
    delete notify;
    notify = nullptr;
    delete registry;
    registry = nullptr;
    table = nullptr;
    border = nullptr;
}

QWidget* ClockPluginTest::openEditor()
{
    if (editor == nullptr) {
        editor = table->CreateEditor(parent, notify);
        if (border != nullptr) {
            // The border window is ours, as it is the host's; the old page no longer uses it.
            delete borderWindow;
            borderWindow = border->CreateEditor();
            table->SetBorderPlugin(border, borderWindow);
        }
    }
    return editor;
}

std::string ClockPluginTest::loadProblems()
{
    return registry->loadProblems().join(u'\n').toStdString();
}

} // namespace clocktest
