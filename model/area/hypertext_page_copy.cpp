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
    QString copyName;
    const FileWriteResult written = writeFileUnderFreeName(
        folderPath, [&](int number) { return copyFileName(pageFileName, number); },
        kLargestCopyNumber, page.bytes, copyName);
    if (!written) {
        qWarning().noquote() << "hypertext page" << name << "not copied:" << written.error;
        return {};
    }
    // A page named by its file name alone goes on naming one in the hypertext folder.
    return {pageFileName == name ? copyName : folder.filePath(copyName), FileReadFault::None};
}
