// The block of the Excel sheet area (kind 9). Its plug-in is not delivered with the program: the
// area keeps, checks and saves the block all the same.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_block.h"

#include "plugin-api/item/item_params_excel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const RectKeys kExcelRectKeys{u"_Excel"_s};
constexpr std::int32_t kDefaultScanRed = 35;
constexpr std::int32_t kDefaultScanValue = 127;
constexpr std::int32_t kDefaultMoveUpSpeed = 2;

// Every key in the order the saver writes it. The border keys carry no suffix.
template<class Io, class Block> void excelFields(Io& io, Block& p)
{
    rectFields(io, p.rect, kExcelRectKeys);
    io.value(u"Path_Excel"_s, p.Path_Excel);
    io.value(u"ScanValueR"_s, p.ScanValueR);
    io.value(u"ScanValueG"_s, p.ScanValueG);
    io.value(u"ScanValueB"_s, p.ScanValueB);
    io.value(u"bColorInversion"_s, p.bColorInversion);
    io.flag(u"bCenterAlign"_s, p.bCenterAlign);
    io.value(u"bContinueMoveUp"_s, p.bContinueMoveUp);
    io.value(u"ContinueMoveUpSpeed"_s, p.ContinueMoveUpSpeed);
    io.value(u"dispEffect_Excel"_s, p.dispEffect_Excel);
    io.value(u"dispSpeed_Excel"_s, p.dispSpeed_Excel);
    io.value(u"clearEffect_Excel"_s, p.clearEffect_Excel);
    io.value(u"clearSpeed_Excel"_s, p.clearSpeed_Excel);
    io.value(u"dwellTime_Excel"_s, p.dwellTime_Excel);
    magicBorderFields(io, p.border);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.value(u"bUseAllPage"_s, p.bUseAllPage);
    io.value(u"nStartPage"_s, p.nStartPage);
    io.value(u"nEndPage"_s, p.nEndPage);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

class ExcelRegionParams final : public BlockParams<ExcelItemParams>
{
public:
    int pageCount() const override { return m_block.pageCount; }
    void setPageCount(int count) override { m_block.pageCount = count; }
    int currentPage() const override { return m_block.currentPage; }
    void setCurrentPage(int page) override { m_block.currentPage = page; }

protected:
    // The reserved words belong to the plug-in: a load leaves them as they are.
    void setDefaults(const RegionParamsEnv& env) override
    {
        ExcelItemParams& p = m_block;
        std::fill(std::begin(p.Path_Excel), std::end(p.Path_Excel), u'\0');
        setRectDefaults(p.rect, env.context);
        setMagicBorderDefaults(p.border);
        p.dispEffect_Excel = 0;
        p.dispSpeed_Excel = 30;
        p.clearEffect_Excel = 201; // the plain exit
        p.clearSpeed_Excel = 20;
        p.dwellTime_Excel = 3;
        p.itemPageCount = 1;
        p.bCenterAlign = 1;
        p.bColorInversion = 1;
        p.ScanValueR = kDefaultScanRed;
        p.ScanValueG = kDefaultScanValue;
        p.ScanValueB = kDefaultScanValue;
        p.bContinueMoveUp = 0;
        p.ContinueMoveUpSpeed = kDefaultMoveUpSpeed;
        // The plug-in counts the pages again after every load.
        p.pageCount = 1;
        p.currentPage = 1;
        p.bUseAllPage = 1;
        p.nStartPage = 0;
        p.nEndPage = 0;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { excelFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override { excelFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override
    {
        ExcelItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        checkMagicBorder(ranges, p.border, env.plugin);
        checkRect(ranges, p.rect, env.context);
        ranges.check("ColorThreshold", p.ScanValueR, kDefaultScanRed);
        ranges.check("ColorThreshold", p.ScanValueG, kDefaultScanValue);
        ranges.check("ColorThreshold", p.ScanValueB, kDefaultScanValue);
        ranges.check("Bool", p.bIsSelect, 0);
        ranges.check("Bool", p.bColorInversion, 1);
        ranges.check("Bool", p.bCenterAlign, 1);
        ranges.check("Bool", p.bContinueMoveUp, 0);
        ranges.check("Bool", p.bUseAllPage, 1);
        ranges.check("EXC_dispEffect", p.dispEffect_Excel, 0);
        ranges.check("EXC_dispSpeed", p.dispSpeed_Excel, 15);
        ranges.check("EXC_clearEffect", p.clearEffect_Excel, 201);
        ranges.check("EXC_clearSpeed", p.clearSpeed_Excel, 20);
        ranges.check("EXC_dwellTime", p.dwellTime_Excel, 3);
        ranges.check("EXC_Item.PageCount", p.itemPageCount, 1);
        ranges.check("EXC_ContinueMoveUpSpeed", p.ContinueMoveUpSpeed, kDefaultMoveUpSpeed);
        ranges.check("EXC_SelectPage", p.currentPage, 1);
        ranges.check("EXC_PageCount", p.pageCount, 1);
        // 0, below the row, is what a sheet without a chosen page range keeps.
        ranges.check("EXC_PageCount", p.nStartPage, 0);
        ranges.check("EXC_PageCount", p.nEndPage, 0);
    }
};

} // namespace

std::unique_ptr<RegionParams> makeExcelRegionParams()
{
    return std::make_unique<ExcelRegionParams>();
}
