// The placeholder of the kinds whose blocks are not built yet.

#include "model/region_params_kinds.h"

#include "model/lx_node.h"
#include "model/node_values.h"
#include "model/param_range_table.h"
#include "model/region_params_block.h"

#include "plugin-api/region_records.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// The keys under which each kind stores its rectangle and its own border. The clock, count and
// temperature kinds carry suffixes of their own; the tick state is "bIsSelect" in every kind.
struct GeometryKeys
{
    QString x, y, width, height, borderType, borderWidth;
};

GeometryKeys withSuffixes(const QString& pointSuffix, const QString& borderSuffix)
{
    return {u"PointX"_s + pointSuffix,      u"PointY"_s + pointSuffix,
            u"AreaW"_s + pointSuffix,       u"AreaH"_s + pointSuffix,
            u"BorderType"_s + borderSuffix, u"WidthMagic"_s + borderSuffix};
}

const GeometryKeys& geometryKeys(int kind)
{
    static const GeometryKeys plain = withSuffixes({}, {});
    static const GeometryKeys digitalClock = withSuffixes({}, u"_timer"_s);
    static const GeometryKeys analogClock = withSuffixes(u"_Dial"_s, u"_Dial"_s);
    static const GeometryKeys count = withSuffixes(u"_timing"_s, u"_timing"_s);
    static const GeometryKeys temperature = withSuffixes({}, u"_Temp"_s);
    static const GeometryKeys excel = withSuffixes(u"_Excel"_s, {});
    switch (kind) {
    case 4:
        return digitalClock;
    case 5:
        return analogClock;
    case 6:
        return count;
    case 7:
        return temperature;
    case 9:
        return excel;
    default:
        return plain;
    }
}

const QString kSelectedKey = u"bIsSelect"_s;
constexpr int kMultiColourText = 8;

class StoredGeometryParams final : public RegionParams
{
public:
    explicit StoredGeometryParams(int kind)
        : m_kind(kind)
    {}

    void* block() override { return nullptr; }

    void load(const LXNode& node, bool defaultsOnly, const RegionParamsEnv& env) override
    {
        setRectDefaults(m_rect, env.context);
        m_borderType = 0;
        m_borderWidth = 0;
        m_selected = 0;
        if (!defaultsOnly) {
            const GeometryKeys& keys = geometryKeys(m_kind);
            m_rect = {nodeInt(node, keys.x), nodeInt(node, keys.y), nodeInt(node, keys.width),
                      nodeInt(node, keys.height)};
            m_borderType = nodeInt(node, keys.borderType);
            m_borderWidth = nodeInt(node, keys.borderWidth);
            m_selected = nodeInt(node, kSelectedKey) != 0 ? 1 : 0;
        }
        const ParamRangeTable& ranges = env.ranges;
        ranges.check("BorderType", m_borderType, 0);
        ranges.check("WidthMagic", m_borderWidth, 0);
        if (m_kind == kMultiColourText)
            clampRect(ranges, m_rect, env.context);
        else
            checkRect(ranges, m_rect, env.context);
        fitIntoScreen(m_rect, env.context);
    }

    void save(LXNode& node, const RegionParamsEnv&) const override
    {
        const GeometryKeys& keys = geometryKeys(m_kind);
        node.SetAttributeInt(keys.borderType, m_borderType);
        node.SetAttributeInt(keys.borderWidth, m_borderWidth);
        node.SetAttributeInt(keys.x, m_rect.PointX);
        node.SetAttributeInt(keys.y, m_rect.PointY);
        node.SetAttributeInt(keys.width, m_rect.AreaW);
        node.SetAttributeInt(keys.height, m_rect.AreaH);
        node.SetAttributeInt(kSelectedKey, m_selected);
    }

    void release(const ItemPluginFunctions*) override {}

    AreaRect rect() const override { return toAreaRect(m_rect); }
    void setRect(const AreaRect& dots) override { m_rect = toItemRect(dots); }
    int borderType() const override { return m_borderType; }
    int borderWidth() const override { return m_borderWidth; }
    int selected() const override { return m_selected; }
    void setSelected(int value) override { m_selected = value != 0 ? 1 : 0; }

    AreaImageFields imageFields() const override
    {
        AreaImageFields fields;
        fields.borderType = m_borderType;
        fields.widthMagic = m_borderWidth;
        return fields;
    }

private:
    int m_kind;
    ItemRect m_rect;
    int m_borderType = 0;
    int m_borderWidth = 0;
    int m_selected = 0;
};

} // namespace

std::unique_ptr<RegionParams> makeStoredGeometryParams(int kind)
{
    return std::make_unique<StoredGeometryParams>(kind);
}
