#include "service/sending/usb_disk_export.h"

#include "model/image/screen_image.h"
#include "model/settings/language_table.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "protocol/command_packets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far beyond any parameter file a module has; a larger file is none.
constexpr qint64 kLargestParamFile = 16 * 1024 * 1024;

UsbDiskExportResult writeFailed(const QString& detail)
{
    return {languageKey(u"ExportFileFail"), detail};
}

// "time.lxs, smart.ss: ": the files of the export that a failed rename left out.
QString notPlacedNames(const AtomicFileSet& set)
{
    QStringList names;
    for (const QString& path : set.notPlaced())
        names.append(QFileInfo(path).fileName());
    return names.join(QStringLiteral(", ")) + QStringLiteral(": ");
}

} // namespace

std::optional<QByteArray> SmartExportFile(const SmartExportSource& source)
{
    if (!source.chosenFile.isEmpty()) {
        const SmallFileRead file = readSmallRegularFile(source.chosenFile, kLargestParamFile);
        const std::optional<QByteArray> payload =
            file ? SmartParamPayload(file.bytes) : std::nullopt;
        return payload ? std::optional(SmartDiskFile(*payload)) : std::nullopt;
    }
    const SmallFileRead file = readSmallRegularFile(source.settingsFile, kLargestParamFile);
    const std::optional<QByteArray> payload = file ? SmartParamPayload(file.bytes) : std::nullopt;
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

UsbDiskExportResult WriteUdiskExport(const QString& root, const UsbDiskExport& files)
{
    if (!ImageFitsMemory(files.image.size(), files.memory))
        return {languageKey(u"OutOfMemory"), {}};
    const QDir folder(root);
    const QString clockPath = folder.filePath(kClockFileName);
    AtomicFileSet set;
    if (const FileWriteResult written = set.add(folder.filePath(kScreenImageFileName), files.image);
        !written)
        return writeFailed(written.error);
    if (!files.clock.isEmpty()) {
        if (const FileWriteResult written = set.add(clockPath, files.clock); !written)
            return writeFailed(written.error);
    }
    if (files.smart) {
        if (const FileWriteResult written = set.add(folder.filePath(kSmartFileName), *files.smart);
            !written)
            return writeFailed(written.error);
    }
    if (const FileWriteResult placed = set.commit(); !placed)
        return {languageKey(u"ExportIncomplete"), notPlacedNames(set) + placed.error};
    // The controller would set its clock again from a file of an earlier export.
    if (files.clock.isEmpty())
        QFile::remove(clockPath);
    if (const FileWriteResult flushed = flushFileSystem(root); !flushed)
        return writeFailed(flushed.error);
    return {};
}
