#include "params/smart_seting_info.h"

CSmartSetingInfo::~CSmartSetingInfo() = default;

void CSmartSetingInfo::AddPoint(std::int32_t row, std::int32_t column)
{
    m_points.push_back({row, column});
}

const SmartPoint& CSmartSetingInfo::GetPoint(std::int64_t n) const
{
    if (n < 0 || n >= std::int64_t(m_points.size()))
        return kNoSmartPoint;
    return m_points[size_t(n)];
}

void CSmartSetingInfo::RemoveLastPoint()
{
    if (!m_points.empty())
        m_points.pop_back();
}

void CSmartSetingInfo::ClearPoints()
{
    m_points.clear();
}

SmartPatch CSmartSetingInfo::patch() const
{
    return {clockIndex, colorType, dataPolarity, oePolarity, use138, lineCycles};
}

CSmartSetingInfo& theSmartSetingInfo()
{
    static CSmartSetingInfo settings;
    return settings;
}
