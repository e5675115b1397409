#include "model/project/screen_info.h"

#include "model/project/controller_models.h"
#include "model/tree/node_values.h"
#include "model/tree/stored_object.h"

using namespace Qt::StringLiterals;

namespace {

// The numeric keys; the byte-wide and text fields are handled beside them.
const IntField<ScreenInfo> kScreenIntFields[] = {
    {u"Generation"_s, &ScreenInfo::Generation},
    {u"ThirdGeneration"_s, &ScreenInfo::ThirdGeneration},
    {u"IndexSecondGeneration"_s, &ScreenInfo::IndexSecondGeneration},
    {u"CardType"_s, &ScreenInfo::CardType},
    {u"zoom"_s, &ScreenInfo::zoom},
    {u"DataPola"_s, &ScreenInfo::DataPola},
    {u"Use138"_s, &ScreenInfo::Use138},
    {u"color"_s, &ScreenInfo::color},
    {u"OEPola"_s, &ScreenInfo::OEPola},
    {u"width"_s, &ScreenInfo::width},
    {u"height"_s, &ScreenInfo::height},
    {u"ScanMode"_s, &ScreenInfo::ScanMode},
    {u"Memory"_s, &ScreenInfo::Memory},
    {u"DefaultBasicSetting"_s, &ScreenInfo::DefaultBasicSetting},
    {u"useDefaultAdvancedSetting"_s, &ScreenInfo::useDefaultAdvancedSetting},
    {u"DataMirror"_s, &ScreenInfo::DataMirror},
    {u"Frequency"_s, &ScreenInfo::Frequency},
    {u"Ghosting"_s, &ScreenInfo::Ghosting},
    {u"Optimize"_s, &ScreenInfo::Optimize},
    {u"BtnSetting"_s, &ScreenInfo::BtnSetting},
    {u"ClkDelay"_s, &ScreenInfo::ClkDelay},
    {u"StrDelay"_s, &ScreenInfo::StrDelay},
    {u"LumiMode"_s, &ScreenInfo::LumiMode},
    {u"LumiDef"_s, &ScreenInfo::LumiDef},
    {u"LumiUse0"_s, &ScreenInfo::LumiUse0},
    {u"LumiUse1"_s, &ScreenInfo::LumiUse1},
    {u"LumiUse2"_s, &ScreenInfo::LumiUse2},
    {u"LumiValue0"_s, &ScreenInfo::LumiValue0},
    {u"LumiValue1"_s, &ScreenInfo::LumiValue1},
    {u"LumiValue2"_s, &ScreenInfo::LumiValue2},
    {u"LumiTime0"_s, &ScreenInfo::LumiTime0},
    {u"LumiTime1"_s, &ScreenInfo::LumiTime1},
    {u"LumiTime2"_s, &ScreenInfo::LumiTime2},
    {u"UseTimingForSwitch"_s, &ScreenInfo::UseTimingForSwitch},
    {u"StartTimeForSwitch"_s, &ScreenInfo::StartTimeForSwitch},
    {u"StopTimeForSwitch"_s, &ScreenInfo::StopTimeForSwitch},
    {u"COMMTYPE"_s, &ScreenInfo::COMMTYPE},
    {u"nBusID"_s, &ScreenInfo::nBusID},
    {u"bIsExpand"_s, &ScreenInfo::bIsExpand},
    {u"bIsSelect"_s, &ScreenInfo::bIsSelect},
    {u"nUnitID"_s, &ScreenInfo::nUnitID},
    {u"m_ScreenType"_s, &ScreenInfo::m_ScreenType},
    {u"m_nTopx"_s, &ScreenInfo::m_nTopx},
    {u"m_nTopy"_s, &ScreenInfo::m_nTopy},
    {u"m_nTopWidth"_s, &ScreenInfo::m_nTopWidth},
    {u"m_nTopHeight"_s, &ScreenInfo::m_nTopHeight},
    {u"m_nCenterX"_s, &ScreenInfo::m_nCenterX},
    {u"m_nCenterY"_s, &ScreenInfo::m_nCenterY},
    {u"m_nCenterWidth"_s, &ScreenInfo::m_nCenterWidth},
    {u"m_nCenterHeight"_s, &ScreenInfo::m_nCenterHeight},
    {u"m_nDownX"_s, &ScreenInfo::m_nDownX},
    {u"m_nDownY"_s, &ScreenInfo::m_nDownY},
    {u"m_nDownWidth"_s, &ScreenInfo::m_nDownWidth},
    {u"m_nDownHeight"_s, &ScreenInfo::m_nDownHeight},
    {u"m_bUseBG"_s, &ScreenInfo::m_bUseBG},
};

const QString kBtnSetting2 = u"BtnSetting2"_s;
const QString kDisableBrightness = u"DisableBrightnessAdjustment"_s;
const QString kTriIP = u"strTriIP"_s;
const QString kMaskTriIP = u"strMaskTriIP"_s;
const QString kDeviceID = u"m_strDeviceID"_s;
const QString kFilePathKey = u"filepath"_s;
const QByteArray kDefaultMask = "255.255.255.0";
constexpr int kMaxScreenSide = 65535;

} // namespace

int normalizedZoom(int zoom)
{
    return zoom >= 1 && zoom <= 3 ? zoom : 3;
}

QString ScreenInfo::GetCardTypeName() const
{
    // Only a row of this very type: a screen of an unknown type names no model.
    const CardTypeEntry& row = GetCardTypeEntry(CardType);
    return row.type == CardType ? row.name : QString();
}

void ScreenInfo::WriteKeys(StoredObject& node) const
{
    writeIntFields<ScreenInfo>(node, *this, kScreenIntFields);
    node.SetAttributeInt(kBtnSetting2, BtnSetting2);
    node.SetAttributeInt(kDisableBrightness, DisableBrightnessAdjustment);
    node.SetAttribute(kTriIP, QString::fromUtf8(strTriIP));
    node.SetAttribute(kMaskTriIP, QString::fromUtf8(strMaskTriIP));
    node.SetAttribute(kDeviceID, m_strDeviceID);
}

void ScreenInfo::ReadKeys(const StoredObject& node)
{
    readIntFields<ScreenInfo>(node, *this, kScreenIntFields);
    // A zoom of 0 would divide by zero wherever view pixels become dots.
    zoom = normalizedZoom(zoom);
    // The screen image holds the size in two bytes; anything else is a damaged file.
    if (width < 0 || width > kMaxScreenSide)
        width = ScreenInfo().width;
    if (height < 0 || height > kMaxScreenSide)
        height = ScreenInfo().height;
    BtnSetting2 = static_cast<std::uint8_t>(nodeInt(node, kBtnSetting2));
    DisableBrightnessAdjustment = static_cast<std::uint8_t>(nodeInt(node, kDisableBrightness));
    path = nodeText(node, kFilePathKey);
    strTriIP = nodeText(node, kTriIP).toUtf8();
    strMaskTriIP = nodeText(node, kMaskTriIP).toUtf8();
    if (strMaskTriIP.isEmpty())
        strMaskTriIP = kDefaultMask;
    m_strDeviceID = nodeText(node, kDeviceID);
}
