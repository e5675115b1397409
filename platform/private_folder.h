#pragma once

// A folder that only this user may enter, for what no other user may read or put in its place
// (the single-instance lock and socket when the system offers no runtime folder of the user's
// own). In a folder every user writes to, such as the temporary folder, another user may have
// made it first to watch or take over what is put in it: what stands there is taken only when it
// is a real folder (no link), this user's, and closed to everyone else.

#include <QString>

enum class PrivateFolderFault {
    None,
    CannotMake,   // missing, and it cannot be made
    NotAFolder,   // a link, a file or anything else stands there
    OtherOwner,   // another user's folder
    OpenToOthers, // its group or other users may enter, read or write it
};

// Makes `path` (its parent must exist) with mode 0700 when it is missing, then says whether it is
// a folder of this user's own.
PrivateFolderFault makePrivateFolder(const QString& path);

// What is wrong with the folder, for a line of the program's diagnostics.
const char* privateFolderFaultText(PrivateFolderFault fault);
