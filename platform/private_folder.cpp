#include "platform/private_folder.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

} // namespace

PrivateFolderFault makePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), kOwnerOnly) == 0) {
        // The umask may have taken more than the group's and others' bits.
        if (::chmod(name.constData(), kOwnerOnly) != 0)
            return PrivateFolderFault::CannotMake;
    } else if (errno != EEXIST) {
        return PrivateFolderFault::CannotMake;
    }
    // Whatever stands there now, without following a link.
    struct stat found = {};
    if (::lstat(name.constData(), &found) != 0 || !S_ISDIR(found.st_mode))
        return PrivateFolderFault::NotAFolder;
    if (found.st_uid != ::geteuid())
        return PrivateFolderFault::OtherOwner;
    if ((found.st_mode & kOthersAccess) != 0)
        return PrivateFolderFault::OpenToOthers;
    return PrivateFolderFault::None;
}

const char* privateFolderFaultText(PrivateFolderFault fault)
{
    switch (fault) {
    case PrivateFolderFault::None:
        return "usable";
    case PrivateFolderFault::CannotMake:
        return "it cannot be made";
    case PrivateFolderFault::NotAFolder:
        return "it is not a folder";
    case PrivateFolderFault::OtherOwner:
        return "another user owns it";
    case PrivateFolderFault::OpenToOthers:
        return "other users may enter it";
    }
    return "";
}
