#include "model/area/hypertext_page_copy.h"

#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "plugin-api/libraries/editor_library.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Enough for every page of every area that could name the same file name.
constexpr int kLargestCopyNumber = 1000;

// The name a copy would take in the folder: "page.HF.hf", then "page.HF_2.hf" and so on.
QString copyFileName(const QString& pageFileName, int number)
{
    if (number == 1)
        return pageFileName + u".hf"_s;
    return pageFileName + u'_' + QString::number(number) + u".hf"_s;
}

// The file of `name` in `folder` when it is free or already holds `content`, which is then left
// as it is; empty when every name is taken by another file.
QString freeCopyFileName(const QDir& folder, const QString& pageFileName, const QByteArray& content)
{
    for (int number = 1; number <= kLargestCopyNumber; ++number) {
        const QString candidate = copyFileName(pageFileName, number);
        const QString path = folder.filePath(candidate);
        if (!QFileInfo::exists(path))
            return candidate;
        const SmallFileRead there = readSmallRegularFile(path, kLargestPageFile);
        if (there && there.bytes == content)
            return candidate;
    }
    return {};
}

} // namespace

PageCopyResult copyPageIntoHypertextFolder(const QString& name)
{
    const QString folderPath = GetHypertextDirectory();
    if (folderPath.isEmpty() || !QDir().mkpath(folderPath))
        return {};
    const QDir folder(folderPath);
    const QString source = QDir::isAbsolutePath(name) ? name : folder.filePath(name);
    const SmallFileRead page = readSmallRegularFile(source, kLargestPageFile);
    if (!page)
        return {{}, page.fault};
    const QString pageFileName = QFileInfo(name).fileName();
    const QString copyName = freeCopyFileName(folder, pageFileName, page.bytes);
    if (copyName.isEmpty())
        return {};
    const QString target = folder.filePath(copyName);
    if (!QFileInfo::exists(target)) {
        if (const FileWriteResult written = writeFileAtomically(target, page.bytes); !written) {
            qWarning().noquote() << "hypertext page" << name << "not copied:" << written.error;
            return {};
        }
    }
    // A page named by its file name alone goes on naming one in the hypertext folder.
    return {pageFileName == name ? copyName : target, FileReadFault::None};
}
