#include "params/hardware_files/screen_config_file.h"

#include "controls/user_prompts.h"
#include "model/project/screen_info.h"
#include "platform/app_folders.h"
#include "platform/crt_text.h"
#include "platform/small_file.h"
#include "xml/xml_doc.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace {

// A field of the XML form: its element name and the member of ScreenInfo it holds. The two
// byte members keep the low 8 bits of what is read.
struct SrcdElement
{
    const char16_t* name;
    std::variant<int ScreenInfo::*, std::uint8_t ScreenInfo::*> field;
};

// The elements after the `scrconfig` marker, in the order they are written and searched.
const std::array<SrcdElement, 32> kSrcdElements = {{
    {u"nCardType", &ScreenInfo::cardType},
    {u"nDataPola", &ScreenInfo::dataPolarity},
    {u"nColor", &ScreenInfo::color},
    {u"nOEPola", &ScreenInfo::outputEnablePolarity},
    {u"width", &ScreenInfo::width},
    {u"height", &ScreenInfo::height},
    {u"nUnitID", &ScreenInfo::unitBoardId},
    {u"nScanMode", &ScreenInfo::scanMode},
    {u"nUse138", &ScreenInfo::useRowDecoder},
    {u"nMemory", &ScreenInfo::programMemory},
    {u"useDefaultAdvancedSetting", &ScreenInfo::useDefaultAdvancedSetting},
    {u"nDataMirror", &ScreenInfo::dataMirror},
    {u"nFrequency", &ScreenInfo::frequencyIndex},
    {u"nBtnSetting", &ScreenInfo::buttonSetting},
    {u"nBtnSetting2", &ScreenInfo::buttonSetting2},
    {u"nClkDelay", &ScreenInfo::clockDelay},
    {u"nOptimize", &ScreenInfo::optimize},
    {u"nGhosting", &ScreenInfo::ghosting},
    {u"m_cDisableBrightnessAdjustment", &ScreenInfo::disableBrightnessAdjustment},
    {u"m_ScreenType", &ScreenInfo::screenType},
    {u"m_nTopx", &ScreenInfo::crossTopX},
    {u"m_nTopy", &ScreenInfo::crossTopY},
    {u"m_nTopWidth", &ScreenInfo::crossTopWidth},
    {u"m_nTopHeight", &ScreenInfo::crossTopHeight},
    {u"m_nCenterX", &ScreenInfo::crossCenterX},
    {u"m_nCenterY", &ScreenInfo::crossCenterY},
    {u"m_nCenterWidth", &ScreenInfo::crossCenterWidth},
    {u"m_nCenterHeight", &ScreenInfo::crossCenterHeight},
    {u"m_nBottomX", &ScreenInfo::crossBottomX},
    {u"m_nBottomY", &ScreenInfo::crossBottomY},
    {u"m_nBottomWidth", &ScreenInfo::crossBottomWidth},
    {u"m_nBottomHeight", &ScreenInfo::crossBottomHeight},
}};

constexpr const char16_t* kMarkerElement = u"scrconfig";

// The binary form: eighteen little-endian 32-bit numbers, of which these are read.
constexpr qint64 kBinaryFormSize = 72;
// Far above what the 33 elements of the XML form take, with any spacing.
constexpr qint64 kLargestXmlForm = 1024 * 1024;
struct BinaryField
{
    int offset;
    int ScreenInfo::*field;
};
const std::array<BinaryField, 14> kBinaryFields = {{
    {0, &ScreenInfo::cardType},
    {8, &ScreenInfo::dataMirror},
    {12, &ScreenInfo::frequencyIndex},
    {16, &ScreenInfo::buttonSetting},
    {24, &ScreenInfo::clockDelay},
    {28, &ScreenInfo::optimize},
    {32, &ScreenInfo::ghosting},
    {40, &ScreenInfo::dataPolarity},
    {44, &ScreenInfo::useRowDecoder},
    {48, &ScreenInfo::color},
    {52, &ScreenInfo::outputEnablePolarity},
    {56, &ScreenInfo::width},
    {60, &ScreenInfo::height},
    {64, &ScreenInfo::scanMode},
}};
// The largest position in the frequency list; a binary file's value outside 0..8 takes it.
constexpr int kLastFrequency = 8;
// The unit number of a screen read from the binary form: the first custom unit-board size.
constexpr int kBinaryFormUnitId = 800;

const QString kSrcdExtension = QStringLiteral("srcd");
const QString kSaveFilter = QStringLiteral("(*.srcd)");
const QString kOpenFilter = QStringLiteral("( *.srcd ) (*.srcd)");

int fieldValue(const ScreenInfo& params, const SrcdElement& element)
{
    if (const auto* member = std::get_if<int ScreenInfo::*>(&element.field))
        return params.**member;
    return params.*std::get<std::uint8_t ScreenInfo::*>(element.field);
}

void storeField(ScreenInfo& params, const SrcdElement& element, QStringView text)
{
    const int value = wtoi(text);
    if (const auto* member = std::get_if<int ScreenInfo::*>(&element.field))
        params.** member = value;
    else
        params.*std::get<std::uint8_t ScreenInfo::*>(element.field) = std::uint8_t(value & 0xFF);
}

QString screenConfigText(const ScreenInfo& params)
{
    CXmlDoc doc;
    doc.AddNode(u"?xml version=\"1.0\" encoding=\"UTF-8\"?");
    doc.AddElement(u"root");
    doc.IntoElement();
    doc.AddElement(kMarkerElement, u"0");
    for (const SrcdElement& element : kSrcdElements)
        doc.AddElement(element.name, formatInt(fieldValue(params, element)));
    doc.OutOfElement();
    return doc.GetDocument();
}

QString pathInFolder(const QString& name)
{
    const QString folder = GetUserScreenConfigFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

} // namespace

QString GetUserScreenConfigFolder()
{
    const QString userData = GetUserDataDirectory();
    if (userData.isEmpty())
        return {};
    const QString folder = userData + QStringLiteral("/UserScreenConfig");
    QDir().mkdir(folder);
    return folder;
}

QString GetLastScreenConfigPath()
{
    return pathInFolder(QStringLiteral("lastconfig.srcd"));
}

QString GetDefaultScreenConfigPath()
{
    return pathInFolder(QStringLiteral("scrconfig.srcd"));
}

namespace {

int loadXmlForm(CXmlDoc& doc, const QString& path, ScreenInfo& info)
{
    // The top element's name is not compared: any name with a marker child is a configuration.
    if (!doc.Load(path, kLargestXmlForm) || !doc.FindElement() ||
        !doc.FindChildElement(kMarkerElement))
        return 0;
    // The search only moves forward: an element standing before one already found is not read.
    for (const SrcdElement& element : kSrcdElements) {
        if (doc.FindChildElement(element.name))
            storeField(info, element, doc.GetChildData());
    }
    return 1;
}

} // namespace

int LoadScreenParamsFromSrcd(const QString& path, ScreenInfo& info)
{
    CXmlDoc doc;
    return loadXmlForm(doc, path, info);
}

int LoadScreenParamsFromLxr(const QString& path, ScreenInfo& info)
{
    const SmallFileRead file = readSmallRegularFile(path, kBinaryFormSize);
    if (!file || file.bytes.size() != kBinaryFormSize)
        return 0;
    for (const BinaryField& binary : kBinaryFields)
        info.*binary.field = qFromLittleEndian<qint32>(file.bytes.constData() + binary.offset);
    if (info.frequencyIndex < 0 || info.frequencyIndex > kLastFrequency)
        info.frequencyIndex = kLastFrequency;
    info.unitBoardId = kBinaryFormUnitId;
    return 1;
}

ScreenConfigForm LoadScreenConfigFile(const QString& path, ScreenInfo& info, FileReadFault* fault)
{
    CXmlDoc doc;
    if (loadXmlForm(doc, path, info))
        return ScreenConfigForm::Xml;
    if (fault)
        *fault = doc.GetFileReadFault();
    // What the XML reader could not read as a file, the binary one cannot either.
    if (doc.GetFileReadFault() == FileReadFault::None && LoadScreenParamsFromLxr(path, info))
        return ScreenConfigForm::Binary;
    return ScreenConfigForm::None;
}

std::vector<std::pair<QString, int>> ScreenConfigFields(const ScreenInfo& params)
{
    std::vector<std::pair<QString, int>> fields;
    fields.reserve(kSrcdElements.size());
    for (const SrcdElement& element : kSrcdElements)
        fields.emplace_back(QString::fromUtf16(element.name), fieldValue(params, element));
    return fields;
}

int WriteScreenConfigFile(const QString& path, const ScreenInfo& params, QString* reason)
{
    if (path.isEmpty())
        return 0;
    CXmlDoc doc(screenConfigText(params));
    if (doc.WriteTextFile(path))
        return 1;
    if (reason)
        *reason = doc.GetWriteError();
    return 0;
}

int SaveScreenConfig(UserPrompts& prompts, QWidget* parent, const ScreenInfo& params, int last,
                     QString* failureKey)
{
    QString path = GetLastScreenConfigPath();
    if (!last) {
        path = ChooseFileToSaveWithExtension(prompts, parent, GetDefaultScreenConfigPath(),
                                             kSaveFilter, u'.' + kSrcdExtension);
        if (path.isEmpty())
            return 0;
    }
    if (WriteScreenConfigFile(path, params))
        return 1;
    if (failureKey)
        *failureKey = kScreenConfigNotSavedKey;
    return 0;
}

int ImportScreenConfig(UserPrompts& prompts, QWidget* parent, ScreenInfo& info, QString* failureKey)
{
    const QString path =
        prompts.ChooseFileToOpen(parent, GetDefaultScreenConfigPath(), kOpenFilter);
    if (path.isEmpty())
        return 0;
    FileReadFault fault = FileReadFault::None;
    if (LoadScreenConfigFile(path, info, &fault) != ScreenConfigForm::None)
        return 1;
    if (failureKey)
        *failureKey = fault == FileReadFault::None ? kNotScreenConfigKey : fileReadFaultKey(fault);
    return 0;
}

int LoadLastScreenConfig(ScreenInfo& info)
{
    const QString path = GetLastScreenConfigPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    return LoadScreenParamsFromSrcd(path, info);
}
