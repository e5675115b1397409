#include "params/hardware_files/bus_store.h"

#include "params/hardware_files/bus_file_names.h"
#include "platform/app_folders.h"
#include "xml/xml_doc.h"

#include <QDir>

#include <unordered_set>

void CBusStore::LoadAll()
{
    LoadAll(GetAppDirectory(), GetUserDataDirectory());
}

void CBusStore::LoadAll(const QString& appFolder, const QString& userDataFolder)
{
    LoadFolder(busFolderOf(appFolder), 0);
    if (!userDataFolder.isEmpty())
        LoadFolder(busFolderOf(userDataFolder), 1);
    FixDuplicateIDs();
}

void CBusStore::LoadFolder(const QString& folder, int userFlag)
{
    for (const QString& name : busFileNames(folder))
        LoadBusFile(folder + u'/' + name, userFlag);
}

CBusFile* CBusStore::LoadBusFile(const QString& path, int userFlag)
{
    CXmlDoc doc;
    if (!doc.Load(path, kLargestBusFile))
        return nullptr;
    auto bus = std::make_unique<CBusFile>();
    bool valid = false;
    if (!bus->ReadXml(doc, valid))
        return nullptr;
    bus->bUserFile = userFlag;
    bus->wstrPath = path;
    m_buses.push_back(std::move(bus));
    return m_buses.back().get();
}

int CBusStore::GetFreeID() const
{
    std::unordered_set<int> taken;
    for (const auto& bus : m_buses)
        taken.insert(bus->ID);
    int id = kFirstFreeId;
    while (taken.count(id))
        ++id;
    return id;
}

bool CBusStore::idTakenByAnother(const CBusFile& bus) const
{
    for (const auto& other : m_buses) {
        if (other.get() != &bus && other->ID == bus.ID)
            return true;
    }
    return false;
}

void CBusStore::FixDuplicateIDs()
{
    for (const auto& bus : m_buses) {
        if (bus->bUserFile != 0 && idTakenByAnother(*bus))
            bus->ID = GetFreeID();
    }
}

QStringList CBusStore::SaveAll()
{
    return SaveAll(GetUserDataDirectory());
}

QStringList CBusStore::SaveAll(const QString& userDataFolder)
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
