// The block of the single-line (kind 1) and multi-line (kind 2) text areas.

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_block.h"

#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"

using namespace Qt::StringLiterals;

namespace {

// The text in the editor library's format. An area without text writes neither key.
const BlobField kContentBlob{u"Content"_s, u"DataLength"_s, kBufferEditorLibrary, false};

// Every key in the order the saver writes it; "BorderDataLength" is only read.
template<class Io, class Block> void textFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border);
    rectFields(io, p.rect);
    io.value(u"ShowMode"_s, p.ShowMode);
    io.value(u"ShowTime"_s, p.ShowTime);
    io.value(u"ClearMode"_s, p.ClearMode);
    io.value(u"ClearTime"_s, p.ClearTime);
    io.value(u"DwellTime"_s, p.DwellTime);
    io.value(u"VAlign"_s, p.VAlign);
    io.value(u"Hollow"_s, p.Hollow);
    io.value(u"Stroke"_s, p.Stroke);
    io.value(u"StrokeColor"_s, p.StrokeColor);
    io.value(u"BackgroundColor"_s, p.BackgroundColor);
    io.value(u"indexBackgroundColor"_s, p.indexBackgroundColor);
    io.value(u"StretchRate"_s, p.StretchRate);
    io.value(u"VerticalPosition"_s, p.VerticalPosition);
    io.flag(u"MultiLine"_s, p.MultiLine);
    io.flag(u"NeedEndToEnd"_s, p.NeedEndToEnd);
    io.blob(kContentBlob, p.Content, p.DataLength);
    customBorderFields(io, p.border);
    io.value(u"bIsSelect"_s, p.bIsSelect);
    backgroundFields(io, p.background, UseBgKey::Value);
    io.readOnly(u"BorderDataLength"_s, p.border.BorderDataLength);
}

class TextRegionParams final : public BlockParams<TextItemParams>
{
public:
    explicit TextRegionParams(int kind)
        : m_multiLine(kind == kMultiLineTextArea ? 1 : 0)
    {}

    void release(const ItemPluginFunctions* plugin) override
    {
        freeBlob(plugin, kContentBlob, m_block.Content, m_block.DataLength);
        BlockParams::release(plugin);
    }

    int pageCount() const override { return m_block.pageCount; }
    void setPageCount(int count) override { m_block.pageCount = count; }
    int currentPage() const override { return m_block.currentPage; }
    void setCurrentPage(int page) override { m_block.currentPage = page; }

    AreaImageFields imageFields() const override
    {
        AreaImageFields fields = BlockParams::imageFields();
        const ItemBackground& background = m_block.background;
        fields.text = AreaImageFields::Text{
            m_block.VAlign,
            m_block.ShowMode,
            m_block.ShowTime,
            m_block.ClearMode,
            m_block.ClearTime,
            m_block.DwellTime,
            m_block.textEffectParameter,
            {std::uint8_t(background.useBG), background.bgEffectIndex, background.bgImgIndex,
             background.bgImgColorIndex, background.bgSpeedIndex, background.bgImgCount},
        };
        return fields;
    }

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        TextItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        p.ShowMode = 0;
        p.ShowTime = 30;
        p.ClearMode = 201; // the plain exit
        p.ClearTime = 20;
        p.DwellTime = 3;
        p.filePathBuffer = nullptr;
        p.filePathLength = 0;
        p.VAlign = 1;
        p.Hollow = 0;
        p.Stroke = 0;
        p.StrokeColor = 0;
        p.BackgroundColor = 0;
        p.indexBackgroundColor = 0;
        p.StretchRate = 0;
        p.VerticalPosition = 0;
        // The text effect parameter is the plug-in's: a reload leaves it as it was.
        p.pageCount = 0;
        p.currentPage = 1;
        p.MultiLine = m_multiLine;
        p.NeedEndToEnd = 0;
        p.bIsSelect = 0;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { textFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override { textFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override
    {
        TextItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        checkMagicBorder(ranges, p.border, env.plugin);
        checkRect(ranges, p.rect, env.context);
        checkBlobLength(ranges, "DataLength", env.plugin, kContentBlob.allocKind, p.Content,
                        p.DataLength);
        ranges.check("VAlign", p.VAlign, 1);
        ranges.check("StrokeColor", p.StrokeColor, 0);
        ranges.check("Bool", p.Hollow, 0);
        ranges.check("Bool", p.Stroke, 0);
        ranges.check("Bool", p.BackgroundColor, 0);
        ranges.check("Bool", p.MultiLine, 0);
        ranges.check("Bool", p.NeedEndToEnd, 0);
        ranges.check("Bool", p.bIsSelect, 0);
        ranges.check("TEX_ShowMode", p.ShowMode, 0);
        ranges.check("TEX_ShowTime", p.ShowTime, 15);
        ranges.check("TEX_ClearMode", p.ClearMode, 201);
        ranges.check("TEX_ClearTime", p.ClearTime, 15);
        ranges.check("TEX_DwellTime", p.DwellTime, 3);
        ranges.check("TEX_FilePathLength", p.filePathLength, 0);
        ranges.check("TEX_indexBackgroundColor", p.indexBackgroundColor, 0);
        ranges.check("TEX_StretchRate", p.StretchRate, 0);
        ranges.check("TEX_VerticalPosition", p.VerticalPosition, 0);
        // A page count of 0 is what every load leaves: the editor counts the pages.
        ranges.check("TEX_PageCount", p.pageCount, 0);
        ranges.check("TEX_SelectPage", p.currentPage, 1);
    }

private:
    std::uint8_t m_multiLine;
};

} // namespace

std::unique_ptr<RegionParams> makeTextRegionParams(int kind)
{
    return std::make_unique<TextRegionParams>(kind);
}
