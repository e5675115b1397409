#include "shell/app/user_folder_check.h"

#include "model/settings/language_table.h"
#include "platform/app_folders.h"

QString userFolderProblem()
{
    if (!GetUserDataDirectory().isEmpty() && !GetUserConfigDirectory().isEmpty())
        return {};
    return languageKey(u"NoUserFolder");
}
