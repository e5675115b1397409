// The block of the hypertext area (kind 3) and its page records.

#include "model/area/params/region_params_kinds.h"

#include "model/area/hypertext_page_copy.h"
#include "model/area/params/region_params_block.h"

#include "platform/app_folders.h"
#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/picture_file.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kDefaultPageScanValue = 127;
// The page type of a rich-text page file.
constexpr std::int32_t kRichTextPage = -1;
const QString kPageFileExtension = u"hf"_s;

HyperTextPage newPage()
{
    HyperTextPage page;
    page.dispSpeed = 30;
    page.clearEffect = 201; // the plain exit
    page.clearSpeed = 20;
    page.dwellTime = 3;
    page.pageCount = 1;
    page.currentPage = 1;
    return page;
}

// A page named like a rich-text page file is one, whatever type was stored with it. A name that
// starts with ".hf" keeps its type.
void takeTypeFromName(HyperTextPage& page)
{
    if (page.FileName.indexOf(u".hf"_s, 1) > 0)
        page.Type = kRichTextPage;
}

// The keys of page `index`, in the order the saver writes them.
template<class Io, class Page> void pageFields(Io& io, Page& page, int index)
{
    const QString n = QString::number(index);
    io.value(u"FileName"_s + n, page.FileName);
    io.value(u"Type"_s + n, page.Type);
    io.value(u"dispEffect"_s + n, page.dispEffect);
    io.value(u"dispSpeed"_s + n, page.dispSpeed);
    io.value(u"clearEffect"_s + n, page.clearEffect);
    io.value(u"clearSpeed"_s + n, page.clearSpeed);
    io.value(u"dwellTime"_s + n, page.dwellTime);
    io.value(u"valign"_s + n, page.valign);
    if constexpr (Io::kReading)
        takeTypeFromName(page);
}

// An empty or absent threshold keeps its default.
template<class Io> void scanValueField(Io& io, const QString& key, auto& field)
{
    if constexpr (Io::kReading) {
        if (io.text(key).isEmpty())
            return;
    }
    io.value(key, field);
}

// Every key in the order the saver writes it.
template<class Io, class Block> void hyperTextFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border);
    rectFields(io, p.rect);
    io.value(u"SelectItem"_s, p.SelectItem);
    io.value(u"bIsSelect"_s, p.bIsSelect);
    io.value(u"ItemCount"_s, p.ItemCount);
    if constexpr (Io::kReading) {
        // A count the block cannot hold reads no page at all.
        if (p.ItemCount < 0 || p.ItemCount > kHyperTextPageCount)
            p.ItemCount = 0;
    }
    const int pages = std::clamp(p.ItemCount, 0, kHyperTextPageCount);
    for (int i = 0; i < pages; ++i)
        pageFields(io, p.pages[i], i);
    customBorderFields(io, p.border);
    scanValueField(io, u"scanValueR"_s, p.scanValueR);
    scanValueField(io, u"scanValueG"_s, p.scanValueG);
    scanValueField(io, u"scanValueB"_s, p.scanValueB);
    backgroundFields(io, p.background, UseBgKey::Value);
}

// The extension after the last dot of a page name; empty without one.
QStringView pageExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : QStringView(name).sliced(dot + 1);
}

// The plug-in reads a page named "*.hf", in any case, as rich text, and any other as a picture.
bool isRichTextPageName(const QString& name)
{
    return pageExtension(name).compare(kPageFileExtension, Qt::CaseInsensitive) == 0;
}

// The plug-in names rich-text pages "*.hf". A page whose name ends in ".hf" in another case
// ("page.HF") gets a copy named with ".hf" appended; pages named "*.hf" already are left alone,
// so that reopening a project never renames them again.
bool needsRichTextCopy(const QString& name)
{
    return isRichTextPageName(name) && pageExtension(name) != kPageFileExtension;
}

class HyperTextRegionParams final : public BlockParams<HyperTextItemParams>
{
public:
    HyperTextRegionParams()
        : m_pages(std::make_unique<HyperTextPage[]>(kHyperTextPageCount))
    {
        m_block.pages = m_pages.get();
        std::fill_n(m_pages.get(), kHyperTextPageCount, newPage());
    }

    // The rendered pages come from the plug-in's heap.
    void release(const ItemPluginFunctions* plugin) override
    {
        for (int i = 0; i < kHyperTextPageCount; ++i) {
            HyperTextPage& page = m_pages[i];
            freeBlob(plugin, kBufferPluginHeap, page.pageBuffer, page.pageBufferLength);
        }
        BlockParams::release(plugin);
    }

    // The pages of the selected item; without items there is no page to count or select.
    int pageCount() const override
    {
        const HyperTextPage* page = selectedPage();
        return page ? page->pageCount : 0;
    }
    void setPageCount(int count) override
    {
        if (HyperTextPage* page = selectedPage())
            page->pageCount = count;
    }
    int currentPage() const override
    {
        const HyperTextPage* page = selectedPage();
        return page ? page->currentPage : 1;
    }
    void setCurrentPage(int current) override
    {
        if (HyperTextPage* page = selectedPage())
            page->currentPage = current;
    }

    // A page named by its file name alone lies in the hypertext folder.
    std::vector<NamedFile> namedFiles() const override
    {
        std::vector<NamedFile> files;
        const QString folder = GetHypertextDirectory();
        const int pages = std::clamp(m_block.ItemCount, 0, kHyperTextPageCount);
        for (int i = 0; i < pages; ++i) {
            const QString& name = m_pages[i].FileName;
            if (name.isEmpty() || (folder.isEmpty() && !QDir::isAbsolutePath(name)))
                continue;
            files.push_back({QDir(folder).filePath(name),
                             isRichTextPageName(name) ? kLargestPageFile : kLargestPictureFile});
        }
        return files;
    }

    std::vector<PageFileRefusal> copyRichTextPageFiles()
    {
        std::vector<PageFileRefusal> refused;
        const int pages = std::clamp(m_block.ItemCount, 0, kHyperTextPageCount);
        for (int i = 0; i < pages; ++i) {
            HyperTextPage& page = m_pages[i];
            if (!needsRichTextCopy(page.FileName))
                continue;
            const PageCopyResult copy = copyPageIntoHypertextFolder(page.FileName);
            // A page whose file cannot be copied keeps its name, and so its file.
            if (copy.name.isEmpty()) {
                qWarning() << "hypertext page file could not be copied:" << page.FileName;
                // A missing page is no news: the area shows it as it always did.
                if (copy.fault != FileReadFault::None && copy.fault != FileReadFault::CannotOpen)
                    refused.push_back({page.FileName, copy.fault});
                continue;
            }
            page.FileName = copy.name;
            takeTypeFromName(page);
        }
        return refused;
    }

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        HyperTextItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        // The page buffers were freed: every record starts as a new page.
        std::fill_n(m_pages.get(), kHyperTextPageCount, newPage());
        p.ItemCount = 0;
        p.SelectItem = 0;
        p.scanValueR = kDefaultPageScanValue;
        p.scanValueG = kDefaultPageScanValue;
        p.scanValueB = kDefaultPageScanValue;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { hyperTextFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override { hyperTextFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override
    {
        HyperTextItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        checkMagicBorder(ranges, p.border, env.plugin);
        checkRect(ranges, p.rect, env.context);
        ranges.check("ColorThreshold", p.scanValueR, kDefaultPageScanValue);
        ranges.check("ColorThreshold", p.scanValueG, kDefaultPageScanValue);
        ranges.check("ColorThreshold", p.scanValueB, kDefaultPageScanValue);
        ranges.check("Bool", p.bIsSelect, 0);
        ranges.check("HYP_SelectItem", p.SelectItem, 0);
        ranges.check("HYP_ItemCount", p.ItemCount, 0);
        for (int i = 0; i < std::min(p.ItemCount, kHyperTextPageCount); ++i) {
            HyperTextPage& page = m_pages[i];
            ranges.check("HYP_type", page.Type, kRichTextPage);
            ranges.check("HYP_dispEffect", page.dispEffect, 0);
            ranges.check("HYP_dispSpeed", page.dispSpeed, 15);
            ranges.check("HYP_clearEffect", page.clearEffect, 201);
            ranges.check("HYP_clearSpeed", page.clearSpeed, 15);
            ranges.check("HYP_dwellTime", page.dwellTime, 3);
            ranges.check("VAlign", page.valign, 0);
        }
    }

private:
    HyperTextPage* selectedPage() const
    {
        const HyperTextItemParams& p = m_block;
        if (p.ItemCount <= 0 || p.SelectItem < 0 || p.SelectItem >= kHyperTextPageCount)
            return nullptr;
        return &m_pages[p.SelectItem];
    }

    std::unique_ptr<HyperTextPage[]> m_pages;
};

} // namespace

std::unique_ptr<RegionParams> makeHyperTextRegionParams()
{
    return std::make_unique<HyperTextRegionParams>();
}

std::vector<PageFileRefusal> copyHyperTextPageFiles(RegionParams& params)
{
    auto* hyperText = dynamic_cast<HyperTextRegionParams*>(&params);
    return hyperText ? hyperText->copyRichTextPageFiles() : std::vector<PageFileRefusal>{};
}
