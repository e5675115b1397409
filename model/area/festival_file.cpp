#include "model/area/festival_file.h"

#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kRecordSize = sizeof(CalendarHoliday);
// Far more than the table's records; a larger file is no holiday file.
constexpr qint64 kLargestHolidayFile = 1024 * 1024;
// Three parts, the separators, a number and ".bin" stay well below the 255 bytes of a file name,
// with room for the temporary name of an atomic write.
constexpr qsizetype kMaxPartBytes = 72;
const QString kExtension = u".bin"_s;

// Which live area holds which file name.
struct Holders
{
    std::mutex mutex;
    std::map<QString, const FestivalFile*> byName;
};

Holders& holders()
{
    static Holders instance;
    return instance;
}

QString safePart(QString part)
{
    for (QChar& c : part) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'_';
    }
    static const QRegularExpression dots(u"\\.{2,}"_s);
    part.replace(dots, u"_"_s);
    // Cut at a character boundary once the UTF-8 form would be too long.
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < part.size()) {
        const qsizetype width = part[end].isHighSurrogate() && end + 1 < part.size() ? 2 : 1;
        bytes += QStringView(part).mid(end, width).toUtf8().size();
        if (bytes > kMaxPartBytes)
            break;
        end += width;
    }
    part.truncate(end);
    // A last dot would make ".." with the dot of the extension.
    if (part.endsWith(u'.'))
        part.back() = u'_';
    return part;
}

// The file name of a stored path, whichever separator it was written with; empty when it names
// no file.
QString storedFileName(const QString& storedPath)
{
    const qsizetype slash = std::max(storedPath.lastIndexOf(u'/'), storedPath.lastIndexOf(u'\\'));
    const QString name = storedPath.mid(slash + 1);
    return name == u"." || name == u".." ? QString() : name;
}

} // namespace

FestivalFile::~FestivalFile()
{
    release();
}

QString FestivalFile::fileNameFor(const QString& screen, const QString& program,
                                  const QString& area)
{
    return safePart(screen) + u'_' + safePart(program) + u'_' + safePart(area) + kExtension;
}

bool FestivalFile::take(const QString& name)
{
    Holders& all = holders();
    const std::lock_guard lock(all.mutex);
    const auto held = all.byName.find(name);
    if (held != all.byName.end())
        return held->second == this;
    if (!m_fileName.isEmpty())
        all.byName.erase(m_fileName);
    all.byName.emplace(name, this);
    m_fileName = name;
    return true;
}

void FestivalFile::release()
{
    if (m_fileName.isEmpty())
        return;
    Holders& all = holders();
    const std::lock_guard lock(all.mutex);
    all.byName.erase(m_fileName);
    m_fileName.clear();
}

int FestivalFile::read(const QString& storedPath, CalendarHoliday* table)
{
    std::fill(table, table + kCalendarHolidayCount, CalendarHoliday{});
    release();
    const QString name = storedFileName(storedPath);
    const QString folder = GetHolidayFolderPath();
    if (name.isEmpty() || folder.isEmpty())
        return 0;
    take(name);
    const SmallFileRead file = readSmallRegularFile(folder + u'/' + name, kLargestHolidayFile);
    // Records beyond those the table holds are left out, as a file written elsewhere may hold.
    const QByteArray records = file.bytes.first(
        std::min<qsizetype>(file.bytes.size(), kCalendarHolidayCount * kRecordSize));
    const auto count = int(records.size() / kRecordSize);
    std::memcpy(static_cast<void*>(table), records.constData(), count * kRecordSize);
    return count;
}

QString FestivalFile::write(const QString& wanted, const CalendarHoliday* table, int count)
{
    const QString folder = GetHolidayFolder();
    if (folder.isEmpty())
        return {};
    QString name = wanted;
    const QString stem = wanted.chopped(kExtension.size());
    for (int number = 2; !take(name); ++number)
        name = stem + u'_' + QString::number(number) + kExtension;
    const QString path = folder + u'/' + name;
    const QByteArray records(reinterpret_cast<const char*>(table), count * kRecordSize);
    if (const FileWriteResult written = writeFileAtomically(path, records); !written) {
        qWarning().noquote() << "holiday file" << path << "not written:" << written.error;
        return {};
    }
    return path;
}
