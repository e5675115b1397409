#include "shell/app/first_run_screen.h"

#include "editor/tree/tree_names.h"
#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "params/wizard/wizard_plan.h"
#include "platform/app_folders.h"
#include "service/screen_target.h"
#include "shell/devices/device_lists.h"

namespace {

const QString kNameKey = QStringLiteral("name");

} // namespace

CScreen* AddFirstRunScreen(CProjectDocument& document, const DeviceLists& devices)
{
    QStringList names;
    for (int i = 0; i < document.GetScreenCount(); ++i)
        names.append(document.GetScreen(i)->GetAttribute(kNameKey));
    const QString name = MakeScreenName(false, names, GetProjectDirectory());
    // A new normal screen as the wizard's Finish makes it, with no parameters kept from before.
    ScreenInfo params = NewScreenParameters(std::nullopt, 0);
    ScreenInfo unbound = params;
    PrepareNewScreen(params, BindSerialControllerOfModel(unbound, devices.portDevices()));
    CScreen* screen = document.AddScreen();
    static_cast<ScreenInfo&>(*screen) = params;
    screen->SaveParameters();
    screen->SetAttribute(kNameKey, name);
    screen->SetFilePath(ScreenFilePath(GetProjectDirectory(), name));
    if (CProgram* program = screen->AddProgram())
        program->node()->SetAttribute(kNameKey, MakeProgramName({}));
    return screen;
}
