#include "shell/app/advert_info.h"

#include "platform/atomic_file.h"
#include "platform/ini_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QThread>

#include <functional>

namespace {

const QString kNoticesFileName = QStringLiteral("advert.ini");

QString advertFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Advert");
}
QString pictureFolderOf(const QString& folder)
{
    return folder + QStringLiteral("/AdvertImage");
}
QString downloadFolderOf(const QString& userDataFolder)
{
    return userDataFolder + QStringLiteral("/temp");
}

IniFile readIni(const QString& path)
{
    return IniFile::load(path).value_or(IniFile());
}

// Pictures from "Images"; their companions from "URL", or from "images2" when "URL" has no keys
// at all. A picture without a companion gets an empty one; companions past the last picture go.
QList<AdvertPicture> readPictureEntries(const IniFile& file)
{
    const QStringList pictures = file.values(QStringLiteral("Images"));
    QStringList companions = file.values(QStringLiteral("URL"));
    if (companions.isEmpty())
        companions = file.values(QStringLiteral("images2"));
    QList<AdvertPicture> entries;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        entries.append({pictures[i], companions.value(i)});
    return entries;
}

// A local file for a remote address under `folder`; empty when the address gives no safe name
// or the file is not there.
QString localFileOf(const QString& folder, const QString& address)
{
    const QString name = advertFileName(address);
    const QString path = pictureFolderOf(folder) + u'/' + name;
    return !name.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

struct DownloadJob
{
    QString remoteAddress;
    QString downloadFolder;
    AdvertDownloadLimits limits;
};

bool stopRequested()
{
    return QThread::currentThread()->isInterruptionRequested();
}

bool download(QNetworkAccessManager& manager, const QString& address, const QString& path,
              const AdvertDownloadLimits& limits)
{
    const AdvertDownloadOutcome outcome =
        downloadAdvertFile(manager, address, path, limits, stopRequested);
    if (outcome != AdvertDownloadOutcome::Written && outcome != AdvertDownloadOutcome::Stopped)
        qWarning().noquote() << "advert notices: download of" << address
                             << "failed:" << describe(outcome);
    return outcome == AdvertDownloadOutcome::Written;
}

// The refresh: the remote notices file first, then each picture it names. A refused address
// (not http or https) ends the refresh like any other failure, so a stale earlier download is
// never taken for a fresh one. Returns false when stopped before the end.
bool runDownloads(const DownloadJob& job,
                  const std::function<void(QList<AdvertPicture>)>& takeEntries)
{
    QNetworkAccessManager manager;
    const QString noticesPath = job.downloadFolder + u'/' + kNoticesFileName;
    if (!download(manager, job.remoteAddress, noticesPath, job.limits))
        return !stopRequested();

    const QList<AdvertPicture> entries = readPictureEntries(readIni(noticesPath));
    takeEntries(entries);
    for (const AdvertPicture& entry : entries) {
        const QString name = advertFileName(entry.picture);
        if (name.isEmpty()) {
            qWarning().noquote() << "advert notices: no safe file name in" << entry.picture;
            continue;
        }
        download(manager, entry.picture, job.downloadFolder + u'/' + name, job.limits);
        if (stopRequested())
            return false;
    }
    return true;
}

} // namespace

CAdvertInfo::CAdvertInfo(const QString& programFolder, const QString& userDataFolder, bool active,
                         const AdvertDownloadLimits& limits, QObject* parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_userDataFolder(userDataFolder)
    , m_active(active)
    , m_limits(limits)
{
    load();
}

CAdvertInfo::~CAdvertInfo()
{
    if (m_downloadThread) {
        m_downloadThread->requestInterruption();
        m_downloadThread->wait();
    }
}

void CAdvertInfo::load()
{
    if (!m_active || !QFileInfo(advertFolder(m_programFolder)).isDir())
        return;
    if (!m_userDataFolder.isEmpty()) {
        QDir().mkpath(pictureFolderOf(m_userDataFolder));
        QDir().mkpath(downloadFolderOf(m_userDataFolder));
    }
    readNotices(readIni(advertFolder(m_programFolder) + u'/' + kNoticesFileName));

    const bool shipped =
        QFileInfo::exists(pictureFolderOf(m_programFolder) + u'/' + kNoticesFileName);
    m_pictureFolder = shipped ? m_programFolder : m_userDataFolder;
    m_pictureEntries =
        readPictureEntries(readIni(pictureFolderOf(m_pictureFolder) + u'/' + kNoticesFileName));
    rebuildShownPictures(m_pictureFolder);

    if (!m_remoteAddress.isEmpty() && !m_userDataFolder.isEmpty())
        startDownload();
    m_notices.loaded = true;
}

void CAdvertInfo::readNotices(const IniFile& file)
{
    m_notices.updateName = file.firstKey(QStringLiteral("update"));
    if (!m_notices.updateName.isEmpty())
        m_notices.updatePath = advertFolder(m_programFolder) + u'/' +
                               file.value(QStringLiteral("update"), m_notices.updateName);
    // A period of zero or less would spin the rotation timer.
    const int speed = file.integer(QStringLiteral("SPEED"), QStringLiteral("SPEED"),
                                   AdvertNotices::kDefaultRotation_ms);
    m_notices.rotation_ms = speed > 0 ? speed : AdvertNotices::kDefaultRotation_ms;
    const QString url = QStringLiteral("URL");
    m_notices.webLink = file.value(url, file.firstKey(url));
    const QString help = QStringLiteral("HELP");
    m_notices.helpLink = file.value(help, file.firstKey(help));
    for (const QString& key : file.keys(QStringLiteral("NAME")))
        m_notices.contacts.append(
            {file.value(QStringLiteral("NAME"), key), file.value(QStringLiteral("QQ1"), key)});
    m_notices.texts = file.values(QStringLiteral("Advert"));
    const QString remote = QStringLiteral("advertURL");
    m_remoteAddress = file.value(remote, file.firstKey(remote));
}

void CAdvertInfo::startDownload()
{
    const DownloadJob job{m_remoteAddress, downloadFolderOf(m_userDataFolder), m_limits};
    // The lists are replaced on this object's thread, by events the download thread posts.
    const auto takeEntries = [this](QList<AdvertPicture> entries) {
        QMetaObject::invokeMethod(
            this, [this, entries] { m_pictureEntries = entries; }, Qt::QueuedConnection);
    };
    m_downloadThread.reset(QThread::create([this, job, takeEntries] {
        if (!runDownloads(job, takeEntries))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_downloadFinished = true;
                Q_EMIT downloadsFinished();
            },
            Qt::QueuedConnection);
    }));
    m_downloadThread->start();
}

void CAdvertInfo::rebuildShownPictures(const QString& folder)
{
    m_shownPictures.clear();
    copyDownloads();
    for (const AdvertPicture& entry : std::as_const(m_pictureEntries)) {
        const QString picture = localFileOf(folder, entry.picture);
        if (picture.isEmpty())
            continue;
        const QString companion = localFileOf(folder, entry.companion);
        m_shownPictures.append({picture, companion.isEmpty() ? entry.companion : companion});
    }
}

// Files in the download folder are always complete (a download renames its part file, which is
// hidden and so not listed, only at the end).
void CAdvertInfo::copyDownloads() const
{
    if (m_userDataFolder.isEmpty())
        return;
    const QDir downloads(downloadFolderOf(m_userDataFolder));
    const QString target = pictureFolderOf(m_userDataFolder);
    for (const QFileInfo& file : downloads.entryInfoList(QDir::Files)) {
        QFile source(file.filePath());
        if (file.size() > m_limits.maxBytes || !source.open(QIODevice::ReadOnly))
            continue;
        const FileWriteResult written =
            writeFileAtomically(target + u'/' + file.fileName(), source.readAll());
        if (!written)
            qWarning().noquote() << "advert notices: cannot copy" << file.fileName() << ":"
                                 << written.error;
    }
}
