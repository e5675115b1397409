#pragma once

// CBusStore: the bus store the application object owns. It reads the built-in bus files of the
// resource folder and the user's own of the per-user data folder once at start-up, gives user buses
// whose ID clashes with another bus a free ID, and writes the user buses back when the main frame
// closes. Nothing else reads the store: the parameter wizard reads the resource folder's files
// itself (unit_board_info.h).

#include "params/hardware_files/bus_file.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CBusStore
{
public:
    // The first ID GetFreeID hands out.
    static constexpr int kFirstFreeId = 1025;

    CBusStore() = default;
    virtual ~CBusStore() = default;
    CBusStore(const CBusStore&) = delete;
    CBusStore& operator=(const CBusStore&) = delete;

    // Start-up: the built-in files of <resource folder>/BusFile, then the user's of <user
    // data>/BusFile, then FixDuplicateIDs.
    void LoadAll();
    void LoadAll(const QString& appFolder, const QString& userDataFolder);
    // Loads every "*.xml" file (the extension in any case) directly in `folder`, in the order of
    // their names compared by UTF-16 code unit, so that renumbering comes out the same at every
    // start. A missing folder loads nothing.
    void LoadFolder(const QString& folder, int userFlag);
    // Reads one file and appends its record when it is valid; null when the file does not load,
    // does not parse or lacks "EndFile". The store keeps ownership.
    CBusFile* LoadBusFile(const QString& path, int userFlag);

    // The smallest ID from kFirstFreeId upwards that no bus of the store carries.
    int GetFreeID() const;
    // Walks the store in order and gives each user bus whose ID another bus also carries a free ID.
    // Built-in buses keep theirs. The new ID reaches the file only through SaveAll.
    void FixDuplicateIDs();

    // Close: writes every user bus back (changed or not) to the file it was read from, in the
    // writer's layout, creating <user data>/BusFile when missing. Each file is replaced atomically.
    // Returns the paths that could not be written; their files are as before.
    QStringList SaveAll();
    QStringList SaveAll(const QString& userDataFolder);

    const std::vector<std::unique_ptr<CBusFile>>& buses() const { return m_buses; }

private:
    bool idTakenByAnother(const CBusFile& bus) const;

    std::vector<std::unique_ptr<CBusFile>> m_buses;
};
