#include "shell/frame/commands/usb_screen_params.h"

#include "model/image/screen_reply.h"
#include "platform/drive_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far above the longest reply a controller writes; a larger file is no parameter file.
constexpr qint64 kLargestParamsFile = 64 * 1024;

} // namespace

std::optional<ScreenInfo> ReadScreenParamsFile(const QString& path)
{
    // A named pipe or device file of that name would block the open or never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestParamsFile)
        return std::nullopt;
    const QByteArray bytes = file.read(kLargestParamsFile);
    ScreenInfo params;
    if (!ParseScreenReply(bytes.toStdString(), &params))
        return std::nullopt;
    return params;
}

std::optional<ScreenInfo> FindScreenParamsOnDrives(const DriveService& drives)
{
    for (const QString& root : RemovableDriveRoots(drives)) {
        if (auto params = ReadScreenParamsFile(QDir(root).filePath(kScreenParamsFileName)))
            return params;
    }
    return std::nullopt;
}
