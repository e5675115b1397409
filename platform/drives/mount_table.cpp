#include "platform/drives/mount_table.h"

#include <QFile>

#include <optional>

namespace {

// Fields of a mount list line before its optional fields, and after the "-" that ends them.
constexpr int kDeviceField = 2;
constexpr int kRootField = 3;
constexpr int kMountPointField = 4;
constexpr int kFieldsBeforeOptional = 6;
constexpr int kFileSystemAfterSeparator = 1;
constexpr int kSourceAfterSeparator = 2;
constexpr int kOctalEscapeLength = 4; // "\040"

// The list writes space, tab, newline and backslash in a path as a backslash and three octal
// digits.
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        const int code = field[i] == '\\' && i + kOctalEscapeLength <= field.size()
                             ? field.mid(i + 1, kOctalEscapeLength - 1).toInt(&octal, 8)
                             : 0;
        if (octal) {
            path.append(char(code));
            i += kOctalEscapeLength - 1;
        } else {
            path.append(field[i]);
        }
    }
    return QFile::decodeName(path);
}

std::optional<MountEntry> parseMountLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    const qsizetype separator = fields.indexOf("-", kFieldsBeforeOptional);
    if (fields.size() < kFieldsBeforeOptional || separator < 0 ||
        separator + kSourceAfterSeparator >= fields.size()) {
        return std::nullopt;
    }
    const auto device = ParseDeviceNumbers(fields[kDeviceField]);
    if (!device)
        return std::nullopt;
    MountEntry entry;
    entry.source = fields[separator + kSourceAfterSeparator];
    entry.mountPoint = unescapeMountPath(fields[kMountPointField]);
    entry.major = device->first;
    entry.minor = device->second;
    entry.root = unescapeMountPath(fields[kRootField]);
    entry.fileSystem = fields[separator + kFileSystemAfterSeparator];
    return entry;
}

} // namespace

QList<MountEntry> ParseMountInfo(const QByteArray& text)
{
    QList<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        if (std::optional<MountEntry> mount = parseMountLine(line))
            mounts.append(*mount);
    }
    return mounts;
}

std::optional<std::pair<quint32, quint32>> ParseDeviceNumbers(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split(':');
    bool majorOk = false;
    bool minorOk = false;
    const quint32 major = parts.size() == 2 ? parts[0].toUInt(&majorOk) : 0;
    const quint32 minor = parts.size() == 2 ? parts[1].toUInt(&minorOk) : 0;
    if (!majorOk || !minorOk)
        return std::nullopt;
    return std::pair{major, minor};
}
