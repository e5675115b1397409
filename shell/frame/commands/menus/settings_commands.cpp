#include "shell/frame/commands/menus/settings_commands.h"

#include "controls/editable_tree.h"
#include "controls/message_box.h"
#include "editor/canvas/canvas_toolbar.h"
#include "editor/canvas/screen_view.h"
#include "editor/editor_events.h"
#include "editor/tree/program_tree.h"
#include "editor/tree/tree_nodes.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "params/wizard/password_dialog.h"
#include "shell/app/application.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/property_pane.h"
#include "shell/settings/system_settings_dialog.h"

#include <QMainWindow>
#include <QShortcut>

SettingsCommands::SettingsCommands(QMenu& menu, CommandFrame& frame)
    : CommandMenu(menu, frame)
{
    const Rule selected = [&frame] { return frame.selectedItem().GetLevel() != -1; };
    addCommand(
        32787, [] { return languageText(u"mScreenSetting"); }, [this] { OnScreenParameters(); },
        [this, selected] { return m_screenWizard && selected(); });
    auto* screenParameterKey = new QShortcut(QKeySequence(Qt::Key_F5), &frame.frameWindow());
    connect(screenParameterKey, &QShortcut::activated, this, [this] { OnScreenParameters(); });
    const Handler commSettings = [&frame] { frame.serviceWindows().ShowCommSettings(); };
    addCommand(
        32788, [] { return languageText(u"mCommSetting"); }, commSettings, selected);
    auto* commSettingsKey = new QShortcut(QKeySequence(Qt::Key_F6), &frame.frameWindow());
    connect(commSettingsKey, &QShortcut::activated, this, commSettings);
    addCommand(
        32789, [] { return languageText(u"mSystemSetting"); }, [this] { OnSystemSettings(); });
    auto* systemSettingsKey = new QShortcut(QKeySequence(Qt::Key_F7), &frame.frameWindow());
    connect(systemSettingsKey, &QShortcut::activated, this, [this, &frame] {
        // The program's keys rest while a controller is being talked to.
        if (!frame.activity().isBusy())
            OnSystemSettings();
    });
    addCommand(
        32790, [] { return languageText(u"Readback"); },
        [&frame] { frame.activity().OnReadBackParams(); }, selected);
    addCommand(
        32894, [] { return languageText(u"LocalIpSeting"); },
        [&frame] { frame.serviceWindows().ShowIpTools(false); });
}

void SettingsCommands::OnScreenParameters()
{
    if (!m_screenWizard || frame().activity().isBusy())
        return;
    if (theSystemSettings().askPassword) {
        CPasswordDialog password(&frame().frameWindow());
        if (password.exec() != QDialog::Accepted)
            return;
    }
    const QTreeWidgetItem* selected = frame().fileView()->tree()->currentItem();
    if (!selected) {
        showMessageBox(&frame().frameWindow(), languageText(u"SelectScree"));
        return;
    }
    const ItemIndex index = GetIndicesOfItem(selected);
    if (index.GetLevel() < 0)
        return;
    if (m_screenWizard(&frame().frameWindow(), index.screen)) {
        // The selection is shown anew: its editor stores first, as on any change of selection.
        const ItemIndex selection = frame().fileView()->GetSelectedIndices();
        Q_EMIT frame().editorEvents().storeEditor(selection);
        Q_EMIT frame().editorEvents().selectionChanged(selection);
    }
}

void SettingsCommands::OnSystemSettings()
{
    CSystemSettingsDialog dialog(theSystemSettings(), &frame().frameWindow());
    if (dialog.exec() == QDialog::Accepted)
        OnSystemSettingsAccepted();
}

void SettingsCommands::OnSystemSettingsAccepted()
{
    const SystemSettings& settings = theSystemSettings();
    const ItemIndex selection = frame().selectedItem();
    // The editor is reloaded below; edits it still holds would be lost.
    frame().propertyPane()->StoreEditorIntoRegion(selection);
    CopySettingsIntoAreas(frame().app().document(), settings);
    if (!settings.autoUpdateTime) {
        frame().messageWindow().KillTimer(ControllerActivity::kTimeSyncTimer);
    } else if (!frame().activity().isBusy()) {
        frame().activity().SyncTimeToScreens();
        frame().messageWindow().SetTimer(ControllerActivity::kTimeSyncTimer,
                                         ControllerActivity::kTimeSync_ms);
    }
    frame().programView()->canvasToolBar()->RefreshPullThreshold();
    // The selected area's editor shows the new values.
    if (selection.GetLevel() == 2)
        frame().propertyPane()->ShowEditorForSelection(selection);
}

void CopySettingsIntoAreas(CProjectDocument& document, const SystemSettings& settings)
{
    for (int s = 0; s < document.GetScreenCount(); ++s) {
        for (const auto& program : document.GetScreen(s)->programs()) {
            for (const auto& area : program->areas())
                ApplySettings(area->display(), settings);
        }
    }
}
