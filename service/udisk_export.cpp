#include "service/udisk_export.h"

#include "model/image/screen_image.h"
#include "model/settings/language_table.h"
#include "platform/atomic_file.h"
#include "protocol/command_packets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far beyond any parameter file a module has; a larger file is none.
constexpr qint64 kLargestParamFile = 16 * 1024 * 1024;

std::optional<QByteArray> readParamFile(const QString& path)
{
    // A named pipe or a device of that name would block the read or never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestParamFile)
        return std::nullopt;
    const QByteArray bytes = file.read(kLargestParamFile + 1);
    if (bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

UdiskExportResult writeFailed(const QString& detail)
{
    return {languageKey(u"ExportFileFail"), detail};
}

} // namespace

std::optional<QByteArray> SmartExportFile(const SmartExportSource& source)
{
    if (!source.chosenFile.isEmpty()) {
        const std::optional<QByteArray> file = readParamFile(source.chosenFile);
        const std::optional<QByteArray> payload = file ? SmartParamPayload(*file) : std::nullopt;
        return payload ? std::optional(SmartDiskFile(*payload)) : std::nullopt;
    }
    const std::optional<QByteArray> file = readParamFile(source.settingsFile);
    const std::optional<QByteArray> payload = file ? SmartParamPayload(*file) : std::nullopt;
    const std::optional<QByteArray> patched =
        payload ? PatchSmartPayload(*payload, source.patch) : std::nullopt;
    return patched ? std::optional(SmartDiskFile(*patched)) : std::nullopt;
}

QByteArray ClockFileBytes(const QDateTime& localTime)
{
    return MakeTimeStampField(localTime);
}

bool ImageFitsMemory(qint64 bytes, int memory)
{
    return bytes <= controllerMemoryLimit(memory);
}

UdiskExportResult WriteUdiskExport(const QString& root, const UdiskExport& files)
{
    if (!ImageFitsMemory(files.image.size(), files.memory))
        return {languageKey(u"OutOfMemory"), {}};
    const QDir folder(root);
    if (const FileWriteResult written =
            writeFileAtomically(folder.filePath(kScreenImageFileName), files.image);
        !written)
        return writeFailed(written.error);
    const QString clockPath = folder.filePath(kClockFileName);
    if (!files.clock.isEmpty()) {
        if (const FileWriteResult written = writeFileAtomically(clockPath, files.clock); !written)
            return writeFailed(written.error);
    } else {
        // The controller would set its clock again from a file of an earlier export.
        QFile::remove(clockPath);
    }
    if (files.smart) {
        if (const FileWriteResult written =
                writeFileAtomically(folder.filePath(kSmartFileName), *files.smart);
            !written)
            return writeFailed(written.error);
    }
    if (const FileWriteResult flushed = flushFileSystem(root); !flushed)
        return writeFailed(flushed.error);
    return {};
}
