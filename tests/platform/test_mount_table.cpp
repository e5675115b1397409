// The kernel's mount list, from which the drives are found without asking any mounted file
// system.

#include "platform/drives/mount_table.h"

#include <gtest/gtest.h>

namespace {

TEST(MountList, EveryWellFormedLineGivesItsDeviceRootFolderAndSource)
{
    // A USB stick in a folder with a space, a hung network share, a RAM disk, a line with two
    // optional fields, a tab and a backslash escaped, a folder of a disk mounted elsewhere, and
    // lines cut short or with a device that is no pair of numbers.
    const QByteArray list =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "90 22 8:17 / /media/user/MY\\040STICK rw shared:50 - vfat /dev/sdb1 rw\n"
        "91 22 0:55 / /mnt/share rw - nfs4 server:/export rw,vers=4.2\n"
        "92 22 0:23 / /run/user/1000 rw master:2 shared:9 - tmpfs tmpfs rw\n"
        "93 22 8:33 / /mnt/a\\011b\\134c rw - vfat /dev/sdc1 rw\n"
        "94 22 8:49 / /mnt/bad\\09x rw - vfat /dev/sdd1 rw\n"
        "95 22 8:17 /photos\\040old /mnt/bind rw - vfat /dev/sdb1 rw\n"
        "96 22 8:50 / /mnt/cut rw - vfat\n"
        "97 22 8:51 / /mnt/nodash rw vfat /dev/sde1 rw\n"
        "98 22 8-52 / /mnt/nodevice rw - vfat /dev/sde2 rw\n"
        "\n"
        "garbage\n";
    const QList<MountEntry> expected = {
        {"/dev/sda1", QStringLiteral("/"), 8, 1, QStringLiteral("/"), "ext4"},
        {"/dev/sdb1", QStringLiteral("/media/user/MY STICK"), 8, 17, QStringLiteral("/"), "vfat"},
        {"server:/export", QStringLiteral("/mnt/share"), 0, 55, QStringLiteral("/"), "nfs4"},
        {"tmpfs", QStringLiteral("/run/user/1000"), 0, 23, QStringLiteral("/"), "tmpfs"},
        {"/dev/sdc1", QStringLiteral("/mnt/a\tb\\c"), 8, 33, QStringLiteral("/"), "vfat"},
        // Not an octal escape: kept as written.
        {"/dev/sdd1", QStringLiteral("/mnt/bad\\09x"), 8, 49, QStringLiteral("/"), "vfat"},
        {"/dev/sdb1", QStringLiteral("/mnt/bind"), 8, 17, QStringLiteral("/photos old"), "vfat"},
    };
    EXPECT_EQ(ParseMountInfo(list), expected);
    EXPECT_TRUE(ParseMountInfo({}).isEmpty());
}

} // namespace
