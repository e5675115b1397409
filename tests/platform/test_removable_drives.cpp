// The kernel's mount list, from which the removable drives' folders are found without asking
// any other mounted file system.

#include "platform/removable_drives.h"

#include <gtest/gtest.h>

namespace {

TEST(MountList, EveryWellFormedLineGivesItsSourceAndUnescapedFolder)
{
    // A USB stick in a folder with a space, a hung network share, a RAM disk, a line with two
    // optional fields, a tab and a backslash escaped, and lines cut short.
    const QByteArray list =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "90 22 8:17 / /media/user/MY\\040STICK rw shared:50 - vfat /dev/sdb1 rw\n"
        "91 22 0:55 / /mnt/share rw - nfs4 server:/export rw,vers=4.2\n"
        "92 22 0:23 / /run/user/1000 rw master:2 shared:9 - tmpfs tmpfs rw\n"
        "93 22 8:33 / /mnt/a\\011b\\134c rw - vfat /dev/sdc1 rw\n"
        "94 22 8:49 / /mnt/bad\\09x rw - vfat /dev/sdd1 rw\n"
        "95 22 8:50 / /mnt/cut rw - vfat\n"
        "96 22 8:51 / /mnt/nodash rw vfat /dev/sde1 rw\n"
        "\n"
        "garbage\n";
    const QList<MountEntry> expected = {
        {"/dev/sda1", QStringLiteral("/")},
        {"/dev/sdb1", QStringLiteral("/media/user/MY STICK")},
        {"server:/export", QStringLiteral("/mnt/share")},
        {"tmpfs", QStringLiteral("/run/user/1000")},
        {"/dev/sdc1", QStringLiteral("/mnt/a\tb\\c")},
        // Not an octal escape: kept as written.
        {"/dev/sdd1", QStringLiteral("/mnt/bad\\09x")},
    };
    EXPECT_EQ(ParseMountInfo(list), expected);
    EXPECT_TRUE(ParseMountInfo({}).isEmpty());
}

} // namespace
