#include "model/project/screen_info.h"

#include "model/project/controller_models.h"
#include "model/tree/node_values.h"
#include "model/tree/stored_object.h"

#include <variant>

using namespace Qt::StringLiterals;

namespace {

using ScreenField = std::variant<int ScreenInfo::*, std::uint8_t ScreenInfo::*,
                                 QByteArray ScreenInfo::*, QString ScreenInfo::*>;

struct ScreenKey
{
    QString key;
    ScreenField field;
};

// Every stored field under its key, in the order the keys are written.
const ScreenKey kScreenKeys[] = {
    {u"Generation"_s, &ScreenInfo::generation},
    {u"ThirdGeneration"_s, &ScreenInfo::thirdGeneration},
    {u"IndexSecondGeneration"_s, &ScreenInfo::secondGenerationIndex},
    {u"CardType"_s, &ScreenInfo::cardType},
    {u"zoom"_s, &ScreenInfo::zoom},
    {u"DataPola"_s, &ScreenInfo::dataPolarity},
    {u"Use138"_s, &ScreenInfo::useRowDecoder},
    {u"color"_s, &ScreenInfo::color},
    {u"OEPola"_s, &ScreenInfo::outputEnablePolarity},
    {u"width"_s, &ScreenInfo::width},
    {u"height"_s, &ScreenInfo::height},
    {u"ScanMode"_s, &ScreenInfo::scanMode},
    {u"Memory"_s, &ScreenInfo::programMemory},
    {u"DefaultBasicSetting"_s, &ScreenInfo::defaultBasicSetting},
    {u"useDefaultAdvancedSetting"_s, &ScreenInfo::useDefaultAdvancedSetting},
    {u"DataMirror"_s, &ScreenInfo::dataMirror},
    {u"Frequency"_s, &ScreenInfo::frequencyIndex},
    {u"Ghosting"_s, &ScreenInfo::ghosting},
    {u"Optimize"_s, &ScreenInfo::optimize},
    {u"BtnSetting"_s, &ScreenInfo::buttonSetting},
    {u"ClkDelay"_s, &ScreenInfo::clockDelay},
    {u"StrDelay"_s, &ScreenInfo::strobeDelay},
    {u"LumiMode"_s, &ScreenInfo::brightnessMode},
    {u"LumiDef"_s, &ScreenInfo::defaultBrightness},
    {u"LumiUse0"_s, &ScreenInfo::brightnessSlot0InUse},
    {u"LumiUse1"_s, &ScreenInfo::brightnessSlot1InUse},
    {u"LumiUse2"_s, &ScreenInfo::brightnessSlot2InUse},
    {u"LumiValue0"_s, &ScreenInfo::brightnessSlot0Value},
    {u"LumiValue1"_s, &ScreenInfo::brightnessSlot1Value},
    {u"LumiValue2"_s, &ScreenInfo::brightnessSlot2Value},
    {u"LumiTime0"_s, &ScreenInfo::brightnessSlot0Start},
    {u"LumiTime1"_s, &ScreenInfo::brightnessSlot1Start},
    {u"LumiTime2"_s, &ScreenInfo::brightnessSlot2Start},
    {u"UseTimingForSwitch"_s, &ScreenInfo::timedSwitchInUse},
    {u"StartTimeForSwitch"_s, &ScreenInfo::switchOnTime},
    {u"StopTimeForSwitch"_s, &ScreenInfo::switchOffTime},
    {u"COMMTYPE"_s, &ScreenInfo::communicationType},
    {u"nBusID"_s, &ScreenInfo::busId},
    {u"bIsExpand"_s, &ScreenInfo::expandedInTree},
    {u"bIsSelect"_s, &ScreenInfo::selectedInTree},
    {u"nUnitID"_s, &ScreenInfo::unitBoardId},
    {u"m_ScreenType"_s, &ScreenInfo::screenType},
    {u"m_nTopx"_s, &ScreenInfo::crossTopX},
    {u"m_nTopy"_s, &ScreenInfo::crossTopY},
    {u"m_nTopWidth"_s, &ScreenInfo::crossTopWidth},
    {u"m_nTopHeight"_s, &ScreenInfo::crossTopHeight},
    {u"m_nCenterX"_s, &ScreenInfo::crossCenterX},
    {u"m_nCenterY"_s, &ScreenInfo::crossCenterY},
    {u"m_nCenterWidth"_s, &ScreenInfo::crossCenterWidth},
    {u"m_nCenterHeight"_s, &ScreenInfo::crossCenterHeight},
    {u"m_nDownX"_s, &ScreenInfo::crossBottomX},
    {u"m_nDownY"_s, &ScreenInfo::crossBottomY},
    {u"m_nDownWidth"_s, &ScreenInfo::crossBottomWidth},
    {u"m_nDownHeight"_s, &ScreenInfo::crossBottomHeight},
    {u"m_bUseBG"_s, &ScreenInfo::backgroundImageAllowed},
    {u"BtnSetting2"_s, &ScreenInfo::buttonSetting2},
    {u"DisableBrightnessAdjustment"_s, &ScreenInfo::disableBrightnessAdjustment},
    {u"strTriIP"_s, &ScreenInfo::controllerAddress},
    {u"strMaskTriIP"_s, &ScreenInfo::networkMask},
    {u"m_strDeviceID"_s, &ScreenInfo::deviceId},
};

// Numbers are stored as decimal text, the addresses as their UTF-8 text.
struct FieldWriter
{
    StoredObject& node;
    const ScreenInfo& screen;
    const QString& key;

    void operator()(int ScreenInfo::*field) const { node.SetAttributeInt(key, screen.*field); }
    void operator()(std::uint8_t ScreenInfo::*field) const
    {
        node.SetAttributeInt(key, screen.*field);
    }
    void operator()(QByteArray ScreenInfo::*field) const
    {
        node.SetAttribute(key, QString::fromUtf8(screen.*field));
    }
    void operator()(QString ScreenInfo::*field) const { node.SetAttribute(key, screen.*field); }
};

struct FieldReader
{
    const StoredObject& node;
    ScreenInfo& screen;
    const QString& key;

    void operator()(int ScreenInfo::*field) const { screen.*field = nodeInt(node, key); }
    void operator()(std::uint8_t ScreenInfo::*field) const
    {
        screen.*field = static_cast<std::uint8_t>(nodeInt(node, key));
    }
    void operator()(QByteArray ScreenInfo::*field) const
    {
        screen.*field = nodeText(node, key).toUtf8();
    }
    void operator()(QString ScreenInfo::*field) const { screen.*field = nodeText(node, key); }
};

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
    const CardTypeEntry& row = GetCardTypeEntry(cardType);
    return row.type == cardType ? row.name : QString();
}

void ScreenInfo::WriteKeys(StoredObject& node) const
{
    for (const ScreenKey& key : kScreenKeys)
        std::visit(FieldWriter{node, *this, key.key}, key.field);
}

void ScreenInfo::ReadKeys(const StoredObject& node)
{
    for (const ScreenKey& key : kScreenKeys)
        std::visit(FieldReader{node, *this, key.key}, key.field);
    // A zoom of 0 would divide by zero wherever view pixels become dots.
    zoom = normalizedZoom(zoom);
    // The screen image holds the size in two bytes; anything else is a damaged file.
    if (width < 0 || width > kMaxScreenSide)
        width = ScreenInfo().width;
    if (height < 0 || height > kMaxScreenSide)
        height = ScreenInfo().height;
    if (networkMask.isEmpty())
        networkMask = kDefaultMask;
    path = nodeText(node, kFilePathKey);
}
