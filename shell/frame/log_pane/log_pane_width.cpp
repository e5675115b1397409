#include "shell/frame/log_pane/log_pane_width.h"

#include "platform/app_folders.h"
#include "platform/atomic_file.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int kMinimumWidth = 20;
constexpr int kMaximumWidth = 1000;

} // namespace

QString LogPaneWidthFilePath()
{
    const QString folder = GetUserDataDirectory();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/OutwindowTemp.bin");
}

int ReadLogPaneWidth(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return kDefaultLogPaneWidth;
    const QByteArray bytes = file.read(5);
    if (bytes.size() != 4)
        return kDefaultLogPaneWidth;
    const qint32 width = qFromLittleEndian<qint32>(bytes.constData());
    if (width < kMinimumWidth || width > kMaximumWidth)
        return kDefaultLogPaneWidth;
    return width;
}

bool SaveLogPaneWidth(int width, const QString& path)
{
    if (path.isEmpty())
        return false;
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(width, bytes.data());
    return bool(writeFileAtomically(path, bytes));
}
