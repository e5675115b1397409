#include "params/bus_control.h"

#include "xml/xml_doc.h"
#include "params/bus_file_names.h"
#include "platform/app_folders.h"

#include <QDir>

#include <unordered_set>

void CBusControl::LoadAll()
{
    LoadAll(GetAppDirectory(), GetUserDataDirectory());
}

void CBusControl::LoadAll(const QString& appFolder, const QString& userDataFolder)
{
    LoadFolder(busFolderOf(appFolder), 0);
    if (!userDataFolder.isEmpty())
        LoadFolder(busFolderOf(userDataFolder), 1);
    FixDuplicateIDs();
}

void CBusControl::LoadFolder(const QString& folder, int userFlag)
{
    for (const QString& name : busFileNames(folder))
        LoadBusFile(folder + u'/' + name, userFlag);
}

CBusParameter* CBusControl::LoadBusFile(const QString& path, int userFlag)
{
    CXmlDoc doc;
    if (!doc.Load(path, kLargestBusFile))
        return nullptr;
    auto bus = std::make_unique<CBusParameter>();
    bool valid = false;
    if (!bus->ReadXml(doc, valid))
        return nullptr;
    bus->bUserFile = userFlag;
    bus->wstrPath = path;
    m_buses.push_back(std::move(bus));
    return m_buses.back().get();
}

int CBusControl::GetFreeID() const
{
    std::unordered_set<int> taken;
    for (const auto& bus : m_buses)
        taken.insert(bus->ID);
    int id = kFirstFreeId;
    while (taken.count(id))
        ++id;
    return id;
}

bool CBusControl::idTakenByAnother(const CBusParameter& bus) const
{
    for (const auto& other : m_buses) {
        if (other.get() != &bus && other->ID == bus.ID)
            return true;
    }
    return false;
}

void CBusControl::FixDuplicateIDs()
{
    for (const auto& bus : m_buses) {
        if (bus->bUserFile != 0 && idTakenByAnother(*bus))
            bus->ID = GetFreeID();
    }
}

QStringList CBusControl::SaveAll()
{
    return SaveAll(GetUserDataDirectory());
}

QStringList CBusControl::SaveAll(const QString& userDataFolder)
{
    QStringList failed;
    if (userDataFolder.isEmpty())
        return failed;
    QDir().mkdir(busFolderOf(userDataFolder));
    for (const auto& bus : m_buses) {
        if (bus->bUserFile != 0 && !bus->WriteXml(bus->wstrPath))
            failed.append(bus->wstrPath);
    }
    return failed;
}
