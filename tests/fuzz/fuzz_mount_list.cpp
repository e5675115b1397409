// Arbitrary bytes as the kernel's mount list, which the drive service reads whenever the mounts
// change. What must hold besides "no crash, no hang": no more mounts than lines, and none
// without the folder it is mounted on.

#include "platform/drives/mount_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<MountEntry> mounts = ParseMountInfo(text);
    bool broken = mounts.size() > text.count('\n') + 1;
    for (const MountEntry& mount : mounts)
        broken = broken || mount.mountPoint.isEmpty() || mount.source.isEmpty();
    if (broken) {
        std::fprintf(stderr, "a mount without its line, folder or source\n");
        std::abort();
    }
    return 0;
}
