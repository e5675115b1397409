#include "shell/frame/commands/menus/operate_commands.h"

#include "controls/message_box.h"
#include "controls/user_prompts.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "platform/drives/installed_drive_service.h"
#include "service/screen_target.h"
#include "shell/app/application.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/usb_screen_params.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/send_routine.h"
#include "shell/frame/controller_traffic/usb_export.h"
#include "shell/frame/popup_menus.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>

OperateCommands::OperateCommands(QMenu& menu, CommandFrame& frame, const PopupMenus& popups)
    : CommandMenu(menu, frame)
{
    const Rule selected = [&frame] { return frame.selectedItem().GetLevel() != -1; };
    const Rule sendable = [&frame] {
        const CScreen* screen = frame.selectedScreen();
        return screen && screen->CountSelectedPrograms() > 0 && !frame.activity().isBusy();
    };
    const Rule relayMedium = [&popups] { return popups.relayMediumFlag() != 0; };
    addCommand(
        32791, [] { return languageText(u"mSendProject"); },
        [&frame] { frame.activity().sendRoutine().SendFile(SendRoutine::kSendScreen); }, sendable);
    addCommand(
        32792, [] { return languageText(u"MultipeSend"); },
        [&frame] { frame.serviceWindows().ShowMultiSend(); });
    addCommand(
        32793, [] { return languageText(u"mClearDisplayData"); }, [this] { OnClearDisplay(); },
        selected);
    addCommand(
        32794, [] { return languageText(u"ExportToUDisk"); }, [this] { OnExportUsb(); }, selected);
    addCommand(
        32795, [] { return languageText(u"mIPManagmentTools"); },
        [&frame] { frame.serviceWindows().ShowIpTools(true); });
    addCommand(
        32796, [] { return languageText(u"mTimeSetting"); },
        [&frame] { frame.serviceWindows().ShowTimeSettings(); }, selected);
    addCommand(
        32797, [] { return languageText(u"mLuminanceSetting"); },
        [&frame] { frame.serviceWindows().ShowBrightness(); }, selected);
    addCommand(
        32798, [] { return languageText(u"TimeSwitch"); },
        [&frame] { frame.serviceWindows().ShowTimedSwitch(); }, selected);
    addCommand(
        32923, [] { return languageText(u"TimedRestart"); },
        [&frame] { frame.serviceWindows().ShowTimedRestart(); }, relayMedium);
    addCommand(
        32930, [] { return languageText(u"ReadScreenParamsFromUDisk"); },
        [this] { OnReadParamsFromUsb(); });
    addCommand(
        32799, [] { return languageText(u"ScreenTest"); },
        [&frame] { frame.serviceWindows().ShowScreenTest(); }, selected);
    addCommand(
        32800, [] { return languageText(u"mUpdateFirmware"); },
        [&frame] { frame.serviceWindows().ShowFirmware(); }, selected);
}

void OperateCommands::addScreen(const ScreenInfo& params)
{
    const DeviceLists& devices = frame().app().devices();
    frame().fileView()->AddScreenFromParameters(
        params, kMediumUnset, [&devices](ScreenInfo& screen) {
            BindSerialControllerOfModel(screen, devices.portDevices());
        });
}

void OperateCommands::OnClearDisplay()
{
    if (frame().activity().isBusy())
        return;
    if (frame().serviceWindows().host().prompts().AskYesNo(&frame().frameWindow(),
                                                           languageKey(u"DeleteThisData")))
        frame().activity().sendRoutine().SendFile(SendRoutine::kClearDisplay);
}

void OperateCommands::OnExportUsb()
{
    CProgramTree& tree = *frame().fileView();
    UserPrompts& prompts = frame().serviceWindows().host().prompts();
    const CScreen* screen = tree.GetSelectedScreen();
    if (!screen) {
        prompts.Tell(&frame().frameWindow(), languageKey(u"SelectScree"));
        return;
    }
    if (screen->CountSelectedPrograms() == 0) {
        prompts.Tell(&frame().frameWindow(), languageKey(u"Noarea"));
        return;
    }
    int program = -1;
    if (screen->FindOverlappingRegions(program)) {
        prompts.TellAfter(&frame().frameWindow(),
                          tree.GetNodeText({tree.GetSelectedIndices().screen, program, -1}),
                          languageKey(u"ContainOverlappingRegions"));
        return;
    }
    // What the property pane holds goes into the image.
    tree.CommitPropertyPane();
    RunExportToUDisk(frame());
}

void OperateCommands::OnReadParamsFromUsb()
{
    if (const auto params = FindScreenParamsOnDrives(driveService())) {
        addScreen(*params);
        return;
    }
    if (QMessageBox::question(&frame().frameWindow(), GetProductName(),
                              languageText(u"NoFindConfigFiles"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString path =
        QFileDialog::getOpenFileName(&frame().frameWindow(), GetProductName(), QString(),
                                     QStringLiteral("Config files (*.LXR *.lxr *.srcd)"));
    if (path.isEmpty())
        return;
    if (const auto params = ReadChosenParamsFile(path))
        addScreen(*params);
    else
        showMessageBox(&frame().frameWindow(), languageText(u"ScreenParamsFileUnreadable"));
}
