// The block of the Flash movie area (kind 10).

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_block.h"

#include "plugin-api/item/item_params_flash.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kFlashDefaultScanValue = 127;
constexpr std::int32_t kDefaultFpsIndex = 2;
constexpr std::int32_t kDefaultFrameCountIndex = 4;
constexpr std::int32_t kDefaultRecordTimeIndex = 2;
// The entry speed of a new area; a stored area takes it from its frame-rate index.
constexpr std::int32_t kNewAreaEntrySpeed = 111;

// Every key in the order the saver writes it. The effects, the dwell time and the pages are the
// plug-in's and never stored.
template<class Io, class Block> void flashFields(Io& io, Block& p)
{
    rectFields(io, p.rect);
    io.value(u"Path"_s, p.Path);
    io.value(u"ScanValueR"_s, p.ScanValueR);
    io.value(u"ScanValueG"_s, p.ScanValueG);
    io.value(u"ScanValueB"_s, p.ScanValueB);
    magicBorderFields(io, p.border);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.value(u"nIndexFPS"_s, p.nIndexFPS);
    io.value(u"nIndexFrameCount"_s, p.nIndexFrameCount);
    io.flag(u"bRecord"_s, p.bRecord);
    io.value(u"nRecordTime"_s, p.nRecordTime);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

class FlashRegionParams final : public BlockParams<FlashItemParams>
{
public:
    int pageCount() const override { return m_block.pageCount; }
    void setPageCount(int count) override { m_block.pageCount = count; }
    int currentPage() const override { return m_block.currentPage; }
    void setCurrentPage(int page) override { m_block.currentPage = page; }

    void setMemoryLimit(std::int32_t bytes) override { m_block.memoryLimit = bytes; }

    std::vector<NamedFile> namedFiles() const override
    {
        const char16_t* path = m_block.Path;
        const auto* end = std::find(path, path + kItemPathLength, u'\0');
        if (end == path)
            return {};
        return {{QString::fromUtf16(path, end - path), kLargestMovieFile}};
    }

protected:
    // The words the plug-in keeps for itself, and the memory limit, are left as they are.
    void setDefaults(const RegionParamsEnv& env) override
    {
        FlashItemParams& p = m_block;
        std::fill(std::begin(p.Path), std::end(p.Path), u'\0');
        setRectDefaults(p.rect, env.context);
        setMagicBorderDefaults(p.border);
        p.pluginText.clear();
        p.dispEffect = 0;
        p.dispSpeed = kNewAreaEntrySpeed;
        p.clearEffect = 201; // the plain exit
        p.clearSpeed = 1;
        p.dwellTime = 0;
        p.itemPageCount = 1;
        std::fill(std::begin(p.reserved3), std::end(p.reserved3), 0);
        p.ScanValueR = kFlashDefaultScanValue;
        p.ScanValueG = kFlashDefaultScanValue;
        p.ScanValueB = kFlashDefaultScanValue;
        p.pageCount = 1;
        p.currentPage = 1;
        p.bIsSelect = 0;
        p.nIndexFrameCount = kDefaultFrameCountIndex;
        p.nIndexFPS = kDefaultFpsIndex;
        p.bRecord = 0;
        p.nRecordTime = kDefaultRecordTimeIndex;
        setBackgroundDefaults(p.background);
        m_entrySpeedFromIndex = false;
    }

    void readFields(const ParamReader& reader) override
    {
        flashFields(reader, m_block);
        m_entrySpeedFromIndex = true;
    }
    void writeFields(const ParamWriter& writer) const override { flashFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override
    {
        FlashItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        // The frame-rate index divides the entry speed: one outside its list is reset first.
        ranges.check("FLA_nIndexFPS", p.nIndexFPS, kDefaultFpsIndex);
        if (m_entrySpeedFromIndex)
            p.dispSpeed = 1000 / (p.nIndexFPS + 1);
        checkMagicBorder(ranges, p.border, env.plugin);
        checkRect(ranges, p.rect, env.context);
        ranges.check("ColorThreshold", p.ScanValueR, kFlashDefaultScanValue);
        ranges.check("ColorThreshold", p.ScanValueG, kFlashDefaultScanValue);
        ranges.check("ColorThreshold", p.ScanValueB, kFlashDefaultScanValue);
        ranges.check("Bool", p.bIsSelect, 0);
        ranges.check("Bool", p.bRecord, 0);
        ranges.check("FLA_dispEffect", p.dispEffect, 0);
        ranges.check("FLA_dispSpeed", p.dispSpeed, 15);
        ranges.check("FLA_clearEffect", p.clearEffect, 201);
        ranges.check("FLA_clearSpeed", p.clearSpeed, 20);
        ranges.check("FLA_dwellTime", p.dwellTime, 3);
        ranges.check("FLA_Item.PageCount", p.itemPageCount, 1);
        ranges.check("FLA_SelectPage", p.currentPage, 1);
        ranges.check("FLA_PageCount", p.pageCount, 1);
        ranges.check("FLA_nIndexFrameCount", p.nIndexFrameCount, kDefaultFrameCountIndex);
        ranges.check("FLA_nRecordTime", p.nRecordTime, kDefaultRecordTimeIndex);
    }

private:
    // Set when the block was read from a node, whose entry speed follows the frame-rate index.
    bool m_entrySpeedFromIndex = false;
};

} // namespace

std::unique_ptr<RegionParams> makeFlashRegionParams()
{
    return std::make_unique<FlashRegionParams>();
}
