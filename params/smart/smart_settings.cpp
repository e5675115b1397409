#include "params/smart/smart_settings.h"

CSmartSettings::~CSmartSettings() = default;

void CSmartSettings::AddPoint(std::int32_t row, std::int32_t column)
{
    m_points.push_back({row, column});
}

const SmartPoint& CSmartSettings::GetPoint(std::int64_t n) const
{
    if (n < 0 || n >= std::int64_t(m_points.size()))
        return kNoSmartPoint;
    return m_points[size_t(n)];
}

void CSmartSettings::RemoveLastPoint()
{
    if (!m_points.empty())
        m_points.pop_back();
}

void CSmartSettings::ClearPoints()
{
    m_points.clear();
}

SmartPatch CSmartSettings::patch() const
{
    return {clockIndex, colorType, dataPolarity, oePolarity, use138, lineCycles};
}

CSmartSettings& theSmartSettings()
{
    static CSmartSettings settings;
    return settings;
}
