#pragma once

// CommandFrame: what the menus' commands and the windows they open reach of the main frame: its
// window, its message window and timers, the application, the controller activity, the panes and
// the selection. The main frame implements it; the commands never see the rest of it.

#include "model/project/item_index.h"

#include <QString>

#include <map>

class CLogPane;
class CLumexaApp;
class CProgramTree;
class CPropertyPane;
class CScreen;
class CScreenView;
class ControllerActivity;
class EditorEvents;
class MessageWindow;
class PopupMenus;
class QDockWidget;
class ParamsWindows;
class QMainWindow;
class QWidget;
class ServiceWindows;
struct MakerNotices;

class CommandFrame
{
public:
    // The frame's panes.
    static constexpr int kToolbarPaneId = 327;
    static constexpr int kProgramTreePaneId = 133;
    static constexpr int kPropertyPaneId = 328;
    static constexpr int kLogPaneId = 134;

    virtual ~CommandFrame() = default;

    // The frame as a window: the parent of the commands' dialogs, the one Exit closes.
    virtual QMainWindow& frameWindow() = 0;
    // The frame's message window: replies to the commands' frames and the frame's timers.
    virtual MessageWindow& messageWindow() = 0;
    virtual CLumexaApp& app() const = 0;
    virtual ControllerActivity& activity() const = 0;
    // The windows of the controller services and of the screen parameters the commands open.
    virtual ServiceWindows& serviceWindows() const = 0;
    virtual ParamsWindows& paramsWindows() const = 0;

    virtual CProgramTree* fileView() const = 0;
    virtual CScreenView* programView() const = 0;
    virtual CLogPane* logPane() const = 0;
    virtual CPropertyPane* propertyPane() const = 0;
    virtual EditorEvents& editorEvents() const = 0;
    virtual QWidget* statusPane(int index) const = 0;
    // The pane with that id (327, 133, 328, 134); null for another id.
    virtual QDockWidget* pane(int id) const = 0;
    // The popup rules for the menus of the panes and toolbars.
    virtual PopupMenus& popups() const = 0;

    virtual ItemIndex selectedItem() const = 0;
    virtual CScreen* selectedScreen() const = 0;
    virtual void UpdateConnectionStatus(ItemIndex selection, bool refreshPropertyPane) = 0;
    virtual void saveOpenScreens() = 0;

    virtual const MakerNotices& notices() const = 0;
    virtual QString languageName() const = 0;
    virtual void SetLanguageName(const QString& name) = 0;
    virtual const std::map<unsigned, int>& menuImageTable() const = 0;
    virtual unsigned applicationLook() const = 0;
    virtual void SetApplicationLook(unsigned look) = 0;
};
