#pragma once

// What the project model needs of the plug-in host. The model does not link Qt Widgets, so the
// shell's host reaches it through this interface; the editors stay opaque QWidget pointers here.

#include "plugin-api/item/area_kind.h"

class QObject;
class QWidget;
struct ItemPluginFunctions;

class ItemPluginHost
{
public:
    virtual ~ItemPluginHost() = default;

    // The table of the loaded plug-in of that type; null when none is loaded, and every caller
    // then skips the plug-in work.
    virtual ItemPluginFunctions* GetPluginFunctions(int type) const = 0;
    // The editor of that type; null when there is no plug-in or its editor was not created yet.
    virtual QWidget* GetEditorWindow(int type) const = 0;
    // The same editor as the target of numbered messages, for code without Qt Widgets.
    virtual QObject* GetEditorReceiver(int type) const = 0;
    // Makes sure the editor of that type exists: `parent` is the property pane, `notify` the
    // canvas that receives the editor's change messages.
    virtual void CreateEditorWindow(QWidget* parent, QWidget* notify, int type) = 0;
    // The same with the property pane and canvas that the program view gave the host; nothing
    // before the view named them.
    virtual void EnsureEditorWindow(int type) = 0;
};
