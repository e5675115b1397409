#include "tools/lxtool/support/screen_fields.h"

#include "tools/lxtool/support/command_registry.h"

#include "model/project/screen_info.h"
#include "model/tree/stored_object.h"

bool setScreenFields(ScreenInfo& screen, const QStringList& assignments)
{
    StoredObject node;
    screen.WriteKeys(node);
    for (const QString& assignment : assignments) {
        const qsizetype equals = assignment.indexOf(u'=');
        const QString name = assignment.left(equals);
        if (equals <= 0 || !node.attributes().contains(name)) {
            lxtool::err() << "not a screen field: " << assignment << '\n';
            return false;
        }
        node.SetAttribute(name, assignment.mid(equals + 1));
    }
    screen.ReadKeys(node);
    return true;
}
