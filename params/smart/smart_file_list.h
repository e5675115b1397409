#pragma once

// CSmartFileList: the stored Smart settings files ("FPGA files", "*.ss") the Smart settings page
// picks from, one record per file. The built-in files lie in the program folder's FPGAFile folder
// and are never deleted by the program; the user's lie in the per-user data folder's FPGAFile
// folder. The application object loads the list once at start-up; afterwards only an import
// (ReadFile), a save (SaveNew) and a removal (RemoveByKey) change it. Payloads are read from the
// file each time, so a file changed on disk is seen by ReadData, but not by an entry's key and
// name.
//
// A file is the Smart parameter file framing (protocol/smart_param_file.h) around a Smart parameter
// block; the block's bytes 14 to 17 (little-endian) are the key the file is known by.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Where a file lies: the program folder's built-in files, or the user's.
enum FpgaFileLocation : int { kFpgaProgramFolder = 0, kFpgaUserFolder = 1 };

// The payload's key field: bytes 14 to 17; a payload too short to hold it is no settings block.
constexpr qsizetype kFpgaKeyOffset = 14;
constexpr qsizetype kFpgaShortestPayload = kFpgaKeyOffset + 4;

// What a valid file holds.
struct FpgaFileContent
{
    QString name; // the stored display name, ending early at a zero character
    std::int32_t key = 0;
    QByteArray payload;
};

// The content of a file's bytes; nullopt when they are no FPGA file (the framing is not valid, or
// the payload is too short to hold the key).
std::optional<FpgaFileContent> ParseFPGAFile(const QByteArray& file);
// The key of a payload; nullopt when it is shorter than kFpgaShortestPayload.
std::optional<std::int32_t> FpgaPayloadKey(const QByteArray& payload);
// The bytes of a file holding `payload` under the display name `name`.
QByteArray BuildFPGAFile(const QByteArray& payload, const QString& name);
// "FPGA-<key>.ss", the name a saved file gets.
QString FpgaFileName(std::int32_t key);

// One listed file.
struct CFPGAFile
{
    virtual ~CFPGAFile() = default;

    QString path;
    int location = kFpgaProgramFolder;
    int key = 0;
    QString name;
};

// What SaveNew did: `saved`, or the language key of why not.
struct FpgaSaveResult
{
    bool saved = false;
    QString reasonKey;
    QString path; // the file written, or that could not be written
};

class CSmartFileList
{
public:
    // The list over the program's own folders (GetAppDirectory, GetUserDataDirectory).
    CSmartFileList();
    // The list over `appFolder`/FPGAFile and `userDataFolder`/FPGAFile; an empty user data folder
    // means there is none (nothing is read or written there).
    CSmartFileList(QString appFolder, QString userDataFolder);
    virtual ~CSmartFileList();
    CSmartFileList(const CSmartFileList&) = delete;
    CSmartFileList& operator=(const CSmartFileList&) = delete;
    CSmartFileList(CSmartFileList&&) = default;
    CSmartFileList& operator=(CSmartFileList&&) = default;

    // Start-up: the program folder's files, then the user's.
    void Load();
    // Adds an entry for every valid file directly in `folder` whose name ends in ".ss" in any case,
    // in the order of their names by UTF-16 code unit. A missing folder adds nothing.
    void LoadFolder(const QString& folder, int location);

    // Import: the payload of the file at `path` (anywhere), which becomes a user entry; empty when
    // it cannot be read or is not valid (no entry then).
    QByteArray ReadFile(const QString& path);
    // The payload of entry `index`, read from its file now; empty for an index out of range or a
    // file that cannot be read or is not valid.
    QByteArray ReadData(int index) const;
    // Export: the whole file of the first entry with `key`, unchecked; empty when none or
    // unreadable.
    QByteArray ReadDataByKey(int key) const;
    // The path of the first entry with `key`; empty when there is none.
    QString GetPathByKey(int key) const;
    // The index of the first entry with `key`; -1 when there is none.
    int IndexOfKey(int key) const;
    // The name to show for entry `index`: a built-in file named FPGA-<two digits>.ss shows the text
    // of the "SystemBusName" entry of that number when the list has one; an empty name shows
    // "No name". Empty for an index out of range.
    QString GetDisplayName(int index) const;

    // Writes `payload` under `name` and appends its entry, with the key the payload carries. The
    // file is `path` when given; else a user entry replaces the file of the first entry with `key`,
    // or goes to the user FPGAFile folder, and any other location goes to the program folder's.
    // The file is replaced whole or not at all, and the entry is added only when it was: a file
    // that would not read back (a payload without its key, or a file under 31 bytes:
    // "IllegalFile") and a failed write ("IncompleteDataWriting") add none.
    FpgaSaveResult SaveNew(const QByteArray& payload, const QString& name, int key, int location,
                           const QString& path = {});
    // Removes the first user entry with `key`. Its file is deleted only when it lies in the user
    // FPGAFile folder: an imported file elsewhere just leaves the list. False when no user entry
    // has the key.
    bool RemoveByKey(int key);

    const std::vector<std::unique_ptr<CFPGAFile>>& files() const { return m_files; }
    int count() const { return int(m_files.size()); }
    // <program folder>/FPGAFile and <user data>/FPGAFile (empty without a user data folder).
    QString programFolder() const;
    QString userFolder() const;

private:
    const CFPGAFile* entryOfKey(int key) const;
    void append(const QString& path, int location, const FpgaFileContent& content);
    bool liesInUserFolder(const QString& path) const;
    QString savePath(const QByteArray& payload, int key, int location) const;

    QString m_appFolder;
    QString m_userDataFolder;
    std::vector<std::unique_ptr<CFPGAFile>> m_files;
};

// The program's one list, loaded (Load) on first use; the Smart settings page and the tracing
// dialog share it. Tests may assign a list over folders of their own.
CSmartFileList& theFPGAFileList();
