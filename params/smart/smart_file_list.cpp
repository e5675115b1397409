#include "params/smart/smart_file_list.h"

#include "model/settings/language_table.h"
#include "params/hardware_files/bus_file_names.h"
#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "platform/crt_text.h"
#include "platform/small_file.h"
#include "protocol/smart_param_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr qsizetype kNameCountOffset = 2;
constexpr qsizetype kNameOffset = 6;
constexpr char kClosingByte = char(0xAA);
// A settings block is a 48-byte header and four bytes per LED of the module; a module of the
// largest size the Smart pages offer stays far below this.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;
// A built-in file is named FPGA-<two digits>.ss: the digits stand this far from the path's end.
constexpr qsizetype kNumberFromEnd = 5;
constexpr qsizetype kNumberLength = 2;

std::optional<QByteArray> readFileBytes(const QString& path)
{
    SmallFileRead read = readSmallRegularFile(path, kLargestFile);
    return read ? std::optional(std::move(read.bytes)) : std::nullopt;
}

// The stored name: n / 2 UTF-16 code units, ending early at a zero one.
QString storedName(const QByteArray& file)
{
    const qint64 nameBytes = qFromLittleEndian<quint32>(file.constData() + kNameCountOffset);
    QString name;
    for (qint64 at = kNameOffset; at + 1 < kNameOffset + nameBytes; at += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(file.constData() + at);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

} // namespace

std::optional<std::int32_t> FpgaPayloadKey(const QByteArray& payload)
{
    if (payload.size() < kFpgaShortestPayload)
        return std::nullopt;
    return qFromLittleEndian<qint32>(payload.constData() + kFpgaKeyOffset);
}

std::optional<FpgaFileContent> ParseFPGAFile(const QByteArray& file)
{
    const std::optional<QByteArray> payload = SmartParamPayload(file);
    if (!payload)
        return std::nullopt;
    // The key must lie before the closing byte: the payload has to reach past it.
    const std::optional<std::int32_t> key = FpgaPayloadKey(*payload);
    if (!key)
        return std::nullopt;
    return FpgaFileContent{storedName(file), *key, *payload};
}

QByteArray BuildFPGAFile(const QByteArray& payload, const QString& name)
{
    QByteArray file("LX");
    const quint32 nameBytes = quint32(name.size()) * 2;
    char count[4];
    qToLittleEndian<quint32>(nameBytes, count);
    file.append(count, sizeof count);
    for (const QChar unit : name) {
        char bytes[2];
        qToLittleEndian<quint16>(unit.unicode(), bytes);
        file.append(bytes, sizeof bytes);
    }
    file.append(payload);
    file.append(kClosingByte);
    return file;
}

QString FpgaFileName(std::int32_t key)
{
    return QStringLiteral("FPGA-%1.ss").arg(key);
}

CSmartFileList::CSmartFileList()
    : CSmartFileList(GetAppDirectory(), GetUserDataDirectory())
{}

CSmartFileList::CSmartFileList(QString appFolder, QString userDataFolder)
    : m_appFolder(std::move(appFolder))
    , m_userDataFolder(std::move(userDataFolder))
{}

CSmartFileList::~CSmartFileList() = default;

QString CSmartFileList::programFolder() const
{
    return m_appFolder + u"/FPGAFile";
}

QString CSmartFileList::userFolder() const
{
    return m_userDataFolder.isEmpty() ? QString() : m_userDataFolder + u"/FPGAFile";
}

void CSmartFileList::Load()
{
    LoadFolder(programFolder(), kFpgaProgramFolder);
    if (!m_userDataFolder.isEmpty())
        LoadFolder(userFolder(), kFpgaUserFolder);
}

void CSmartFileList::LoadFolder(const QString& folder, int location)
{
    for (const QString& fileName : fileNamesEndingIn(folder, u".ss")) {
        const QString path = folder + u'/' + fileName;
        const std::optional<QByteArray> bytes = readFileBytes(path);
        if (!bytes)
            continue;
        if (const std::optional<FpgaFileContent> content = ParseFPGAFile(*bytes))
            append(path, location, *content);
    }
}

void CSmartFileList::append(const QString& path, int location, const FpgaFileContent& content)
{
    auto file = std::make_unique<CFPGAFile>();
    file->path = path;
    file->location = location;
    file->key = content.key;
    file->name = content.name;
    m_files.push_back(std::move(file));
}

QByteArray CSmartFileList::ReadFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileBytes(path);
    const std::optional<FpgaFileContent> content = bytes ? ParseFPGAFile(*bytes) : std::nullopt;
    if (!content)
        return {};
    append(path, kFpgaUserFolder, *content);
    return content->payload;
}

QByteArray CSmartFileList::ReadData(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const std::optional<QByteArray> bytes = readFileBytes(m_files[size_t(index)]->path);
    const std::optional<FpgaFileContent> content = bytes ? ParseFPGAFile(*bytes) : std::nullopt;
    return content ? content->payload : QByteArray();
}

const CFPGAFile* CSmartFileList::entryOfKey(int key) const
{
    const int index = IndexOfKey(key);
    return index < 0 ? nullptr : m_files[size_t(index)].get();
}

QByteArray CSmartFileList::ReadDataByKey(int key) const
{
    const CFPGAFile* entry = entryOfKey(key);
    const std::optional<QByteArray> bytes = entry ? readFileBytes(entry->path) : std::nullopt;
    return bytes.value_or(QByteArray());
}

QString CSmartFileList::GetPathByKey(int key) const
{
    const CFPGAFile* entry = entryOfKey(key);
    return entry ? entry->path : QString();
}

int CSmartFileList::IndexOfKey(int key) const
{
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i]->key == key)
            return int(i);
    }
    return -1;
}

QString CSmartFileList::GetDisplayName(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const CFPGAFile& entry = *m_files[size_t(index)];
    QString name = entry.name;
    if (entry.location == kFpgaProgramFolder) {
        const int number = wtoi(entry.path.right(kNumberFromEnd).left(kNumberLength));
        for (const LanguageTextEntry& busName : languageTextList(u"SystemBusName")) {
            if (wtoi(busName.id) == number) {
                name = busName.text;
                break;
            }
        }
    }
    return name.isEmpty() ? languageText(u"No name") : name;
}

QString CSmartFileList::savePath(const QByteArray& payload, int key, int location) const
{
    const QString fileName = FpgaFileName(FpgaPayloadKey(payload).value_or(0));
    if (location != kFpgaUserFolder) {
        QDir().mkpath(programFolder());
        return programFolder() + u'/' + fileName;
    }
    if (const CFPGAFile* entry = entryOfKey(key))
        return entry->path;
    if (m_userDataFolder.isEmpty())
        return {};
    QDir().mkpath(userFolder());
    return userFolder() + u'/' + fileName;
}

FpgaSaveResult CSmartFileList::SaveNew(const QByteArray& payload, const QString& name, int key,
                                       int location, const QString& path)
{
    FpgaSaveResult result;
    // A file the list could not read back is not written: a payload without room for its key, or
    // one so short that with a short name the file falls below the shortest valid length.
    const QByteArray bytes = BuildFPGAFile(payload, name);
    const std::optional<FpgaFileContent> content = ParseFPGAFile(bytes);
    if (!content) {
        result.reasonKey = QStringLiteral("IllegalFile");
        return result;
    }
    result.path = path.isEmpty() ? savePath(payload, key, location) : path;
    if (result.path.isEmpty() || !writeFileAtomically(result.path, bytes)) {
        result.reasonKey = QStringLiteral("IncompleteDataWriting");
        return result;
    }
    append(result.path, location, *content);
    result.saved = true;
    return result;
}

bool CSmartFileList::liesInUserFolder(const QString& path) const
{
    if (m_userDataFolder.isEmpty())
        return false;
    const QString folder = QDir(userFolder()).canonicalPath();
    return !folder.isEmpty() && QFileInfo(path).absoluteDir().canonicalPath() == folder;
}

bool CSmartFileList::RemoveByKey(int key)
{
    for (auto entry = m_files.begin(); entry != m_files.end(); ++entry) {
        if ((*entry)->location != kFpgaUserFolder || (*entry)->key != key)
            continue;
        // An imported file stays where the user keeps it; only our own folder's copy goes.
        if (liesInUserFolder((*entry)->path))
            QFile::remove((*entry)->path);
        m_files.erase(entry);
        return true;
    }
    return false;
}

CSmartFileList& theFPGAFileList()
{
    static CSmartFileList files = [] {
        CSmartFileList loaded;
        loaded.Load();
        return loaded;
    }();
    return files;
}
