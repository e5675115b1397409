#include "model/project/program.h"

#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "model/tree/node_values.h"
#include "platform/local_time.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAreaLevel = 3;
constexpr qint64 kSevenDays = 7 * 86400;
constexpr int kMaxBorderWidth = 100; // as for an area's own border
constexpr int kMagicBorderType = 2;

const IntField<CProgram> kIntFields[] = {
    {u"PlayType"_s, &CProgram::PlayType},
    {u"PlayLength"_s, &CProgram::PlayLength},
    {u"BorderType"_s, &CProgram::BorderType},
    {u"EffectTypeClassic"_s, &CProgram::EffectTypeClassic},
    {u"DerectionClassic"_s, &CProgram::DerectionClassic},
    {u"ColorClassic"_s, &CProgram::ColorClassic},
    {u"SpeedClassic"_s, &CProgram::SpeedClassic},
    {u"TypeMagic"_s, &CProgram::TypeMagic},
    {u"SpeedMagic"_s, &CProgram::SpeedMagic},
    {u"EffectMagic"_s, &CProgram::EffectMagic},
    {u"IndexPurityMagic"_s, &CProgram::IndexPurityMagic},
    {u"ColorPurityMagic"_s, &CProgram::ColorPurityMagic},
    {u"IndexMotleyMagic"_s, &CProgram::IndexMotleyMagic},
    {u"IndexTricolorMagic"_s, &CProgram::IndexTricolorMagic},
    {u"SundayEnbaled"_s, &CProgram::SundayEnbaled},
    {u"MondayEnbaled"_s, &CProgram::MondayEnbaled},
    {u"TuesdayEnbaled"_s, &CProgram::TuesdayEnbaled},
    {u"WednesdayEnbaled"_s, &CProgram::WednesdayEnbaled},
    {u"ThursdayEnbaled"_s, &CProgram::ThursdayEnbaled},
    {u"FridayEnbaled"_s, &CProgram::FridayEnbaled},
    {u"SaturdayEnbaled"_s, &CProgram::SaturdayEnbaled},
    {u"SpecifedTimeEnabled"_s, &CProgram::SpecifedTimeEnabled},
    {u"timeStart"_s, &CProgram::timeStart},
    {u"timeEnd"_s, &CProgram::timeEnd},
    {u"SpecifedDateEnabled"_s, &CProgram::SpecifedDateEnabled},
    {u"WidthMagic"_s, &CProgram::WidthMagic},
    {u"LengthMagic"_s, &CProgram::LengthMagic},
    {u"ProgramCheck"_s, &CProgram::ProgramCheck},
    {u"nProgramFlag"_s, &CProgram::nProgramFlag},
};

// The tree state is read as 0 or 1.
const IntField<CProgram> kFlagFields[] = {
    {u"bIsExpand"_s, &CProgram::bIsExpand},
    {u"bIsSelect"_s, &CProgram::bIsSelect},
};

const QString kDateStart = u"DateStart"_s;
const QString kDateEnd = u"DateEnd"_s;
const QString kMagicBorder = u"MagicBorder"_s;

} // namespace

CProgram::CProgram(AttributeNode* node, CScreen* screen, bool isNew)
    : m_node(node)
    , m_screen(screen)
{
    if (isNew) {
        // Today on the user's calendar, kept as a picked date is, and the week after it.
        DateStart = secondsOfDate(QDate::currentDate());
        DateEnd = DateStart + kSevenDays;
    } else {
        ReadProgramAttributes();
    }
}

CProgram::~CProgram()
{
    m_areas.clear();
    DeleteNodeTree(m_node);
}

void CProgram::WriteProgramAttributes()
{
    writeIntFields<CProgram>(*m_node, *this, kIntFields);
    writeIntFields<CProgram>(*m_node, *this, kFlagFields);
    setNodeInt64(*m_node, kDateStart, DateStart);
    setNodeInt64(*m_node, kDateEnd, DateEnd);
    m_node->SetAttribute(kMagicBorder, bytesToDecimalText(MagicBorder));
    for (const auto& area : m_areas)
        area->SaveToNode();
}

void CProgram::ReadProgramAttributes()
{
    readIntFields<CProgram>(*m_node, *this, kIntFields);
    for (const IntField<CProgram>& flag : kFlagFields)
        this->*flag.field = nodeInt(*m_node, flag.key) != 0 ? 1 : 0;
    // Every area keeps this margin from the screen's edges: a damaged file's width must not
    // push them off the screen.
    if (WidthMagic < 0 || WidthMagic > kMaxBorderWidth)
        WidthMagic = 0;
    DateStart = nodeInt64(*m_node, kDateStart);
    DateEnd = nodeInt64(*m_node, kDateEnd);
    MagicBorder = decimalTextToBytes(nodeText(*m_node, kMagicBorder));
}

CRegion* CProgram::GetArea(int index) const
{
    return index >= 0 && index < GetAreaCount() ? m_areas[size_t(index)].get() : nullptr;
}

CRegion* CProgram::appendArea(AttributeNode* node, int kind, bool isNew, int layer)
{
    m_areas.push_back(std::make_unique<CRegion>(this, node, kind, isNew, layer));
    return m_areas.back().get();
}

std::vector<PageFileRefusal> CProgram::BuildAreasFromNode()
{
    std::vector<PageFileRefusal> refused;
    for (AttributeNode* child : m_node->children()) {
        const std::vector<PageFileRefusal> pages =
            appendArea(child, child->type, false, GetAreaCount())->CopyHyperTextFiles();
        refused.insert(refused.end(), pages.begin(), pages.end());
    }
    return refused;
}

CRegion* CProgram::AddArea(int kind)
{
    auto* node = new AttributeNode(kind, kAreaLevel);
    m_node->AddChild(node);
    return appendArea(node, kind, true, NextFreeLayer());
}

CRegion* CProgram::CopyArea(CRegion& source)
{
    // The copy takes the source's current values, also those not saved yet.
    source.SaveToNode();
    auto* node = new AttributeNode(*source.node());
    m_node->AddChild(node);
    CRegion* copy = appendArea(node, source.kind(), false, GetAreaCount());
    copy->CopyHyperTextFiles();
    return copy;
}

CRegion* CProgram::DuplicateArea()
{
    return m_currentArea ? CopyArea(*m_currentArea) : nullptr;
}

void CProgram::CopyAreasFrom(const RegionList& sources)
{
    // Copying a program's areas into that same program must not walk the areas being added.
    const size_t count = sources.size();
    for (size_t i = 0; i < count; ++i)
        CopyArea(*sources[i]);
}

void CProgram::RemoveProgramArea(int index)
{
    CRegion* area = GetArea(index);
    if (!area)
        return;
    if (area == m_currentArea)
        m_currentArea = nullptr;
    m_areas.erase(m_areas.begin() + index);
}

int CProgram::NextFreeLayer() const
{
    int layer = GetAreaCount();
    for (const auto& area : m_areas) {
        if (area->layer() == layer)
            ++layer;
    }
    return layer;
}

void CProgram::SendAreaToBack(CRegion* area)
{
    std::vector<CRegion*> byLayer;
    for (const auto& each : m_areas)
        byLayer.push_back(each.get());
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [](const CRegion* a, const CRegion* b) { return a->layer() < b->layer(); });
    const auto position = std::find(byLayer.begin(), byLayer.end(), area);
    if (position == byLayer.end() || area->layer() == byLayer.front()->layer())
        return;
    // The area takes the lowest layer; each area below it takes the layer of the next one up.
    std::vector<int> oldLayers;
    for (auto it = byLayer.begin(); it <= position; ++it)
        oldLayers.push_back((*it)->layer());
    const size_t count = oldLayers.size();
    for (size_t i = 0; i + 1 < count; ++i)
        byLayer[i]->setLayer(oldLayers[i + 1]);
    area->setLayer(oldLayers.front());
}

BorderPlanes::Status CProgram::BuildBorderPattern()
{
    // Emptied whatever the border, so that no planes of an earlier magic border outlive it.
    for (QByteArray& pattern : m_borderPatterns)
        pattern.clear();
    if (BorderType != kMagicBorderType)
        return BorderPlanes::NoPattern;
    BorderPlanes planes = borderPatternPlanes({TypeMagic, IndexPurityMagic, ColorPurityMagic,
                                               IndexMotleyMagic, IndexTricolorMagic, MagicBorder});
    if (TypeMagic >= 0 && TypeMagic < int(m_borderPatterns.size()))
        m_borderPatterns[size_t(TypeMagic)] = std::move(planes.planes);
    return planes.status;
}

const QByteArray& CProgram::GetBorderPattern() const
{
    static const QByteArray none;
    return TypeMagic >= 0 && TypeMagic < int(m_borderPatterns.size())
               ? m_borderPatterns[size_t(TypeMagic)]
               : none;
}
