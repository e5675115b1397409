#include "shell/user_folder_check.h"

#include "model/language_table.h"
#include "platform/app_folders.h"

QString userFolderProblem()
{
    if (!GetUserDataDirectory().isEmpty() && !GetUserConfigDirectory().isEmpty())
        return {};
    return languageKey(u"NoUserFolder");
}
