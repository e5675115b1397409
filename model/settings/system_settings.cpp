#include "model/settings/system_settings.h"

#include "model/settings/language_id.h"
#include "xml/xml_doc.h"
#include "platform/app_folders.h"
#include "platform/crt_text.h"

#include <QFileInfo>

#include <variant>

namespace {

using SettingsField =
    std::variant<bool SystemSettings::*, qint32 SystemSettings::*, QString SystemSettings::*>;

struct SettingsKey
{
    const char16_t* name;
    SettingsField field;
};

// The keys in the order the file lists them.
const SettingsKey kSettingsKeys[] = {
    {u"bActiveAdv", &SystemSettings::showMakerNotices},
    {u"bPassWorld", &SystemSettings::askPassword},
    {u"nTextScan", &SystemSettings::textScanThreshold},
    {u"nImageScan", &SystemSettings::imageScanThreshold},
    {u"nTextColorIndex", &SystemSettings::textFilterColor},
    {u"nImageColorIndex", &SystemSettings::imageFilterColor},
    {u"nTextProcess", &SystemSettings::textDirection},
    {u"strPassWord", &SystemSettings::password},
    {u"strLanguageName", &SystemSettings::languageName},
    {u"nAppStyleID", &SystemSettings::appStyleId},
    {u"PullThreshold", &SystemSettings::pullThreshold},
    {u"bPullThreshold", &SystemSettings::usePullThreshold},
    {u"bSwapBG", &SystemSettings::swapBlueGreen},
    {u"bAutoUpdateTime", &SystemSettings::autoUpdateTime},
    {u"bCheckTree", &SystemSettings::checkProgramMode},
    {u"m_bAutoScanIP", &SystemSettings::autoScanNetwork},
};

template<class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template<class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

void applyValue(SystemSettings& settings, const SettingsField& field, const QString& text)
{
    std::visit(Overloaded{
                   [&](bool SystemSettings::*flag) { settings.*flag = wtoi(text) != 0; },
                   [&](qint32 SystemSettings::*number) { settings.*number = wtoi(text); },
                   [&](QString SystemSettings::*string) { settings.*string = text; },
               },
               field);
}

QString formatValue(const SystemSettings& settings, const SettingsField& field)
{
    return std::visit(
        Overloaded{
            [&](bool SystemSettings::*flag) { return formatInt(settings.*flag ? 1 : 0); },
            [&](qint32 SystemSettings::*number) { return formatInt(settings.*number); },
            [&](QString SystemSettings::*string) { return settings.*string; },
        },
        field);
}

void applyElement(SystemSettings& settings, const QString& name, const QString& text)
{
    for (const SettingsKey& key : kSettingsKeys) {
        if (name.compare(QStringView(key.name), Qt::CaseInsensitive) == 0) {
            applyValue(settings, key.field, text);
            return;
        }
    }
}

// Walks the elements of the cursor's level; a "root" element is entered and ends the walk.
void readLevel(CXmlDoc& doc, SystemSettings& settings)
{
    while (doc.FindElement()) {
        const QString name = doc.GetTagName(doc.GetCurrentElement());
        if (name.compare(u"root", Qt::CaseInsensitive) == 0) {
            doc.IntoElement();
            readLevel(doc, settings);
            doc.OutOfElement();
            return;
        }
        applyElement(settings, name, doc.GetData());
    }
}

} // namespace

SystemSettings defaultSystemSettings()
{
    SystemSettings settings;
    settings.languageName = GetDefaultLanguageName();
    return settings;
}

QString GetSettingsFilePath()
{
    const QString folder = GetUserDataDirectory();
    return folder.isEmpty() ? QString()
                            : folder + QStringLiteral("/Software Iinterface Seting.XML");
}

SystemSettings LoadSystemSettings()
{
    return LoadSystemSettings(GetSettingsFilePath());
}

SystemSettings LoadSystemSettings(const QString& path)
{
    SystemSettings settings = defaultSystemSettings();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return settings;
    CXmlDoc doc;
    if (doc.Load(path))
        ReadSystemSettingsXml(doc, settings);
    return settings;
}

void ReadSystemSettingsXml(CXmlDoc& doc, SystemSettings& settings)
{
    doc.ResetPos();
    readLevel(doc, settings);
    // Only two text directions exist; a stored 2 is taken as right to left.
    if (settings.textDirection == 2)
        settings.textDirection = 1;
}

FileWriteResult SaveSystemSettings(const SystemSettings& settings)
{
    const QString path = GetSettingsFilePath();
    if (path.isEmpty())
        return {false, QStringLiteral("there is no per-user data folder to keep the settings in")};
    return SaveSystemSettings(settings, path);
}

FileWriteResult SaveSystemSettings(const SystemSettings& settings, const QString& path)
{
    CXmlDoc doc;
    doc.AddNode(u"?xml version=\"1.0\" encoding=\"UTF-8\"?");
    doc.AddElement(u"root");
    doc.IntoElement();
    for (const SettingsKey& key : kSettingsKeys)
        doc.AddElement(QStringView(key.name), formatValue(settings, key.field));
    doc.OutOfElement();
    if (!doc.WriteTextFile(path))
        return {false, doc.GetResult()};
    return {true, {}};
}

SystemSettings& theSystemSettings()
{
    static SystemSettings settings = LoadSystemSettings();
    return settings;
}
