#include "shell/frame/commands/usb_screen_params.h"

#include "model/image/screen_reply.h"
#include "model/project/korbit_doc.h"
#include "platform/removable_drives.h"

#include <QDir>
#include <QFile>

namespace {

// Far above the longest reply a controller writes; a larger file is no parameter file.
constexpr qint64 kLargestParamsFile = 64 * 1024;

} // namespace

std::optional<ScreenInfo> ReadScreenParamsFile(const QString& path)
{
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
    for (const QString& root : drives.removableDriveRoots()) {
        if (auto params = ReadScreenParamsFile(QDir(root).filePath(kScreenParamsFileName)))
            return params;
    }
    return std::nullopt;
}

CScreen* AddScreenFromParams(CKorbitDoc& document, const ScreenInfo& params)
{
    CScreen* screen = document.AddScreen();
    static_cast<ScreenInfo&>(*screen) = params;
    screen->SaveParameters();
    return screen;
}
