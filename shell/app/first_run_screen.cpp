#include "shell/app/first_run_screen.h"

#include "model/project/card_type_table.h"
#include "model/project/korbit_doc.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"
#include "model/tree/lx_node.h"
#include "platform/app_folders.h"
#include "shell/devices/device_lists.h"

#include <QFileInfo>

namespace {

const QString kNameKey = QStringLiteral("name");

// "<word>-<n>" for the smallest n from 1 whose project file is free.
QString freeScreenName(const CKorbitDoc& document)
{
    const QString word = languageText(u"screen") + u'-';
    for (int n = 1;; ++n) {
        const QString name = word + QString::number(n);
        const QString path = GetProjectDirectory() + u'/' + name + QStringLiteral(".lx3");
        if (!QFileInfo::exists(path) && !document.IsFileOpen(path))
            return name;
    }
}

} // namespace

void FinishNewScreen(CKorbitDoc& document, CScreen& screen, const DeviceLists& devices)
{
    const QString name = freeScreenName(document);
    screen.COMMTYPE = mediumFromMediaFlags(GetCardTypeFlag(screen.CardType));
    if (screen.serialDeviceId == -1)
        screen.serialDeviceId = devices.FindPortDevice(screen.CardType);
    screen.SetAttribute(kNameKey, name);
    screen.SetFilePath(GetProjectDirectory() + u'/' + name + QStringLiteral(".lx3"));
    if (CProgram* program = screen.AddProgram())
        program->node()->SetAttribute(kNameKey, languageText(u"program") + QStringLiteral("-1"));
}

CScreen* AddFirstRunScreen(CKorbitDoc& document, const DeviceLists& devices)
{
    CScreen* screen = document.AddScreen();
    FinishNewScreen(document, *screen, devices);
    return screen;
}
