#include "shell/app/first_run_screen.h"

#include "editor/tree/tree_names.h"
#include "model/project/card_type_table.h"
#include "model/project/korbit_doc.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"
#include "model/tree/lx_node.h"
#include "platform/app_folders.h"
#include "service/screen_target.h"
#include "shell/devices/device_lists.h"

namespace {

const QString kNameKey = QStringLiteral("name");

} // namespace

CScreen* AddFirstRunScreen(CKorbitDoc& document, const DeviceLists& devices)
{
    QStringList names;
    for (int i = 0; i < document.GetScreenCount(); ++i)
        names.append(document.GetScreen(i)->GetAttribute(kNameKey));
    const QString name = MakeScreenName(false, names, GetProjectDirectory());
    CScreen* screen = document.AddScreen();
    screen->COMMTYPE = mediumFromMediaFlags(GetCardTypeFlag(screen->CardType));
    BindSerialControllerOfModel(*screen, devices.portDevices());
    screen->SetAttribute(kNameKey, name);
    screen->SetFilePath(ScreenFilePath(GetProjectDirectory(), name));
    if (CProgram* program = screen->AddProgram())
        program->node()->SetAttribute(kNameKey, MakeProgramName({}));
    return screen;
}
