// The block of the multi-colour text area (kind 8).

#include "model/area/params/region_params_kinds.h"

#include "model/area/params/region_params_block.h"

#include "plugin-api/item/item_params_colortext.h"

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kDefaultBackgroundColour = 0x7F7F7F;
constexpr std::int32_t kDefaultSpeed = 50;
constexpr std::int32_t kDefaultPlayTimes = 10;
constexpr std::int32_t kDefaultPages = 30;

// The text and the two background choices of the plug-in's editor, all from its heap.
const BlobField kContentBlob{u"Content"_s, u"DataLength"_s, kBufferPluginHeap, true};
const BlobField kBackgroundConfigBlob{u"BackgroundConfigFileName"_s,
                                      u"BackgroundConfigFileNameLength"_s, kBufferPluginHeap, true};
const BlobField kBackgroundSelectBlob{u"BackgroundSelect"_s, u"BackgroundSelectLength"_s,
                                      kBufferPluginHeap, true};

// Every key in the order the saver writes it; "BorderDataLength" is only read.
template<class Io, class Block> void colorTextFields(Io& io, Block& p)
{
    magicBorderFields(io, p.border);
    rectFields(io, p.rect);
    io.value(u"VAlign"_s, p.VAlign);
    io.value(u"Hollow"_s, p.Hollow);
    io.value(u"Stroke"_s, p.Stroke);
    io.value(u"StrokeColor"_s, p.StrokeColor);
    io.value(u"BackgroundColor"_s, p.BackgroundColor);
    io.value(u"indexBackgroundColor"_s, p.indexBackgroundColor);
    io.value(u"StretchRate"_s, p.StretchRate);
    io.value(u"VerticalPosition"_s, p.VerticalPosition);
    io.value(u"Effect"_s, p.Effect);
    io.value(u"Speed"_s, p.Speed);
    io.value(u"Delay"_s, p.Delay);
    io.value(u"EnablePlayTimes"_s, p.EnablePlayTimes);
    io.value(u"PlayTimes"_s, p.PlayTimes);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.blob(kContentBlob, p.Content, p.DataLength);
    customBorderFields(io, p.border);
    io.blob(kBackgroundConfigBlob, p.BackgroundConfigFileName, p.BackgroundConfigFileNameLength);
    io.blob(kBackgroundSelectBlob, p.BackgroundSelect, p.BackgroundSelectLength);
    io.value(u"BackgroundColorFilter"_s, p.BackgroundColorFilter);
    io.value(u"Pages"_s, p.Pages);
    if constexpr (Io::kReading) {
        if (p.Pages < 1)
            p.Pages = kDefaultPages;
    }
    backgroundFields(io, p.background, UseBgKey::Flag);
    io.readOnly(u"BorderDataLength"_s, p.border.BorderDataLength);
}

class ColorTextRegionParams final : public BlockParams<ColorTextItemParams>
{
public:
    void release(const ItemPluginFunctions* plugin) override
    {
        ColorTextItemParams& p = m_block;
        freeBlob(plugin, kContentBlob, p.Content, p.DataLength);
        freeBlob(plugin, kBackgroundConfigBlob, p.BackgroundConfigFileName,
                 p.BackgroundConfigFileNameLength);
        freeBlob(plugin, kBackgroundSelectBlob, p.BackgroundSelect, p.BackgroundSelectLength);
        BlockParams::release(plugin);
    }

    int pageCount() const override { return m_block.Pages; }
    void setPageCount(int count) override { m_block.Pages = count; }
    // -1 while the controller data is built asks the plug-in for every page.
    int currentPage() const override { return m_block.currentPage; }
    void setCurrentPage(int page) override { m_block.currentPage = page; }

    // The library is read only for a text that plays a background.
    std::vector<NamedFile> namedFiles() const override
    {
        const ColorTextItemParams& p = m_block;
        const QString library =
            ColorTextNarrowText(p.BackgroundConfigFileName, p.BackgroundConfigFileNameLength);
        if (p.BackgroundColor == 0 || library.isEmpty())
            return {};
        return {{library, kLargestBackgroundLibraryFile}};
    }

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        ColorTextItemParams& p = m_block;
        setMagicBorderDefaults(p.border);
        setRectDefaults(p.rect, env.context);
        p.VAlign = 0;
        p.Hollow = 0;
        p.Stroke = 0;
        p.StrokeColor = 0;
        p.BackgroundColor = 0;
        p.indexBackgroundColor = kDefaultBackgroundColour;
        p.StretchRate = 0;
        p.VerticalPosition = 0;
        p.Effect = 0;
        p.Delay = 0;
        p.Speed = kDefaultSpeed;
        p.EnablePlayTimes = 0;
        p.PlayTimes = kDefaultPlayTimes;
        p.bIsSelect = 0;
        p.BackgroundColorFilter = 0;
        p.Pages = kDefaultPages;
        p.currentPage = 1;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override { colorTextFields(reader, m_block); }
    void writeFields(const ParamWriter& writer) const override { colorTextFields(writer, m_block); }

    void validate(const RegionParamsEnv& env) override
    {
        ColorTextItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        checkMagicBorder(ranges, p.border, env.plugin);
        // Width and height go to the nearer end of their ranges.
        clampRect(ranges, p.rect, env.context);
        checkBlobLength(ranges, "DataLength", env.plugin, kContentBlob.allocKind, p.Content,
                        p.DataLength);
        ranges.check("VAlign", p.VAlign, 0);
        ranges.check("Bool", p.Hollow, 0);
        ranges.check("Bool", p.Stroke, 0);
        ranges.checkUnsigned("StrokeColor", p.StrokeColor, 0);
        ranges.check("Bool", p.BackgroundColor, 0);
        // An RGB value and a filter: every 32-bit pattern is one.
        ranges.checkUnsigned("CW_indexBackgroundColor", p.indexBackgroundColor,
                             kDefaultBackgroundColour);
        ranges.check("CW_StretchRate", p.StretchRate, 0);
        ranges.check("CW_VerticalPosition", p.VerticalPosition, 0);
        ranges.check("CW_Effect", p.Effect, 0);
        ranges.check("CW_Delay", p.Delay, 0);
        ranges.check("CW_Speed", p.Speed, kDefaultSpeed);
        ranges.check("Bool", p.EnablePlayTimes, 0);
        ranges.check("CW_PlayTimes", p.PlayTimes, kDefaultPlayTimes);
        ranges.check("Bool", p.bIsSelect, 0);
        ranges.checkUnsigned("CW_BackgroundColorFilter", p.BackgroundColorFilter, 0);
        checkBlobLength(ranges, "CW_BackgroundConfigFileNameLength", env.plugin,
                        kBackgroundConfigBlob.allocKind, p.BackgroundConfigFileName,
                        p.BackgroundConfigFileNameLength);
        checkBlobLength(ranges, "CW_BackgroundSelectLength", env.plugin,
                        kBackgroundSelectBlob.allocKind, p.BackgroundSelect,
                        p.BackgroundSelectLength);
        ranges.check("CW_Pages", p.Pages, kDefaultPages);
        ranges.check("CW_SelectPage", p.currentPage, 1);
    }
};

} // namespace

std::unique_ptr<RegionParams> makeColorTextRegionParams()
{
    return std::make_unique<ColorTextRegionParams>();
}
