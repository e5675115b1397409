#include "shell/frame/commands/usb_screen_params.h"

#include "model/image/screen_reply.h"
#include "params/hardware_files/screen_config_file.h"
#include "platform/drives/drive_helpers.h"
#include "platform/small_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Far above the longest reply a controller writes; a larger file is no parameter file.
constexpr qint64 kLargestParamsFile = 64 * 1024;

} // namespace

std::optional<ScreenInfo> ReadScreenParamsFile(const QString& path)
{
    const SmallFileRead file = readSmallRegularFile(path, kLargestParamsFile);
    ScreenInfo params;
    if (!file || !ParseScreenReply(file.bytes.toStdString(), &params))
        return std::nullopt;
    return params;
}

std::optional<ScreenInfo> ReadChosenParamsFile(const QString& path)
{
    if (QFileInfo(path).suffix().compare(u"srcd", Qt::CaseInsensitive) != 0)
        return ReadScreenParamsFile(path);
    ScreenInfo params;
    if (LoadScreenConfigFile(path, params) == ScreenConfigForm::None)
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
