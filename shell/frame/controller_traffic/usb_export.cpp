#include "shell/frame/controller_traffic/usb_export.h"

#include "editor/tree/program_tree.h"
#include "model/settings/system_settings.h"
#include "params/smart/smart_settings.h"
#include "platform/drives/installed_drive_service.h"
#include "service/reply_texts.h"
#include "service/service_host.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/usb_export_dialog.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/please_wait.h"

void RunExportToUDisk(CommandFrame& frame)
{
    CProgramTree& tree = *frame.fileView();
    ExportDialogInputs inputs;
    inputs.screen = tree.GetSelectedScreenChecked();
    if (inputs.screen)
        inputs.screenName = tree.GetScreenNodeText(tree.GetSelectedIndices().screen);
    inputs.imageInputs.swapBlueGreen = theSystemSettings().swapBlueGreen != 0;
    inputs.imageInputs.betweenSteps = &PleaseWait::keepAlive;
    inputs.drives = &driveService();
    inputs.prompts = &frame.serviceWindows().host().prompts();
    inputs.smart = &theSmartSettings();

    PleaseWait wait(&frame.frameWindow());
    CUsbExportDialog dialog(inputs, &frame.frameWindow());
    const bool opened = dialog.OnInitDialog();
    for (const ImageNotice& notice : dialog.notices())
        frame.logPane()->AddLogLine(operationTimePrefix() + notice.text(), ImageNotice::kLogColour);
    if (opened)
        dialog.exec();
}
