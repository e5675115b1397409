#include "plugins/hypertext/hypertext_pages.h"

#include "lxedit/rtf/rtf_writer.h"
#include "platform/app_folders.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace hypertext {

namespace {

// The pages in use: the count, held to the block's pages.
int pagesInUse(const HyperTextItemParams& params)
{
    return params.pages != nullptr ? std::clamp(params.ItemCount, 0, kHyperTextPageCount) : 0;
}

bool isPageInUse(const HyperTextItemParams& params, int index)
{
    return index >= 0 && index < pagesInUse(params);
}

} // namespace

std::optional<std::int32_t> PageKindOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QString extension = path.sliced(dot + 1).toLower();
    if (extension == u"hf"_s)
        return kRichTextPage;
    if (extension == u"jpg"_s || extension == u"jpeg"_s || extension == u"png"_s ||
        extension == u"bmp"_s)
        return kSinglePicture;
    if (extension == u"gif"_s || extension == u"tif"_s)
        return kMultiFramePicture;
    return std::nullopt;
}

QString PageFilePath(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    const QString folder = GetHypertextDirectory();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QString NextPageFileName(const QStringList& listed)
{
    const QString folder = GetHypertextDirectory();
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    // The list holds at most as many pages as the block, so one of the first names beyond them
    // is free unless the folder is full of page files.
    for (int n = 1;; ++n) {
        const QString candidate = QDir(folder).filePath(u"hypertext%1.hf"_s.arg(n));
        if (!QFileInfo::exists(candidate) && !listed.contains(candidate))
            return candidate;
    }
}

QString CreateNextPageFile(const QStringList& listed)
{
    const QString path = NextPageFileName(listed);
    if (path.isEmpty() || !writeFileAtomically(path, writeRtf(RichDocument{})))
        return {};
    return path;
}

QStringList PageNames(const HyperTextItemParams& params)
{
    QStringList names;
    for (int i = 0; isPageInUse(params, i); ++i)
        names.append(params.pages[i].FileName);
    return names;
}

QString PageListText(const QString& name)
{
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(separator + 1);
}

HyperTextPage NewPage(const QString& path, std::int32_t kind)
{
    HyperTextPage page;
    page.FileName = path;
    page.dispEffect = 0;
    page.dispSpeed = 30;
    page.clearEffect = 201; // the page is not cleared
    page.clearSpeed = 20;
    page.dwellTime = 3;
    page.Type = kind;
    page.pageCount = 1;
    page.currentPage = 1;
    return page;
}

bool HasRoomForPage(const HyperTextItemParams& params)
{
    return params.pages != nullptr && params.ItemCount < kHyperTextPageCount;
}

std::optional<QString> AppendPage(HyperTextItemParams& params, const QString& path)
{
    if (!HasRoomForPage(params))
        return QString::fromUtf16(kPageLimitKey);
    const int index = std::max(params.ItemCount, 0);
    FreePagePictures(params.pages[index]);
    params.pages[index] = NewPage(path, PageKindOf(path).value_or(kRichTextPage));
    params.ItemCount = index + 1;
    params.SelectItem = index;
    return std::nullopt;
}

bool RemovePage(HyperTextItemParams& params, int index)
{
    if (!isPageInUse(params, index))
        return false;
    const int last = pagesInUse(params) - 1;
    FreePagePictures(params.pages[index]);
    for (int i = index; i < last; ++i)
        params.pages[i] = std::exchange(params.pages[i + 1], HyperTextPage{});
    params.pages[last] = NewPage(QString(), kSinglePicture);
    params.ItemCount = last;
    params.SelectItem = std::max(index - 1, 0);
    return true;
}

bool SwapPages(HyperTextItemParams& params, int a, int b)
{
    if (!isPageInUse(params, a) || !isPageInUse(params, b))
        return false;
    std::swap(params.pages[a], params.pages[b]);
    params.SelectItem = b;
    return true;
}

void FreePagePictures(HyperTextPage& page)
{
    delete[] page.pageBuffer;
    page.pageBuffer = nullptr;
    page.pageBufferLength = 0;
    page.reserved = 0;
}

} // namespace hypertext
