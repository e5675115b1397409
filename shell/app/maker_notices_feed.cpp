#include "shell/app/maker_notices_feed.h"

#include "platform/ini_file.h"
#include "platform/threads/worker_thread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>

#include <algorithm>
#include <functional>
#include <mutex>

namespace {

const QString kNoticesFileName = QStringLiteral("advert.ini");

QString noticesFolder(const QString& programFolder)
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
QList<NoticePicture> readPictureEntries(const IniFile& file)
{
    const QStringList pictures = file.values(QStringLiteral("Images"));
    QStringList companions = file.values(QStringLiteral("URL"));
    if (companions.isEmpty())
        companions = file.values(QStringLiteral("images2"));
    QList<NoticePicture> entries;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        entries.append({pictures[i], companions.value(i)});
    return entries;
}

// A local file for a remote address under `folder`; empty when the address gives no safe name
// or the file is not there.
QString localFileOf(const QString& folder, const QString& address)
{
    const QString name = noticeFileName(address);
    const QString path = pictureFolderOf(folder) + u'/' + name;
    return !name.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

struct DownloadJob
{
    QString remoteAddress;
    QString downloadFolder;
    NoticeDownloadLimits limits;
};

// One refresh's downloads: they share a network manager, the stop question and the refresh's
// allowance of bytes.
class Refresh
{
public:
    Refresh(const NoticeDownloadLimits& limits, const std::function<bool()>& stopRequested)
        : m_limits(limits)
        , m_stopRequested(stopRequested)
        , m_bytesLeft(limits.maxBytesPerRefresh)
    {}

    bool stopRequested() const { return m_stopRequested(); }
    bool allowanceUsed() const { return m_bytesLeft <= 0; }

    // True when the file was written; a failure other than a stop is logged. What arrived counts
    // against the allowance whatever the outcome, or failing downloads could each take it again.
    bool fetch(const QString& address, const QString& path)
    {
        NoticeDownloadLimits limits = m_limits;
        limits.maxBytes = std::min(limits.maxBytes, m_bytesLeft);
        qint64 received = 0;
        const NoticeDownloadOutcome outcome =
            downloadNoticeFile(m_manager, address, path, limits, m_stopRequested, &received);
        m_bytesLeft -= received;
        if (outcome != NoticeDownloadOutcome::Written && outcome != NoticeDownloadOutcome::Stopped)
            qWarning().noquote() << "advert notices: download of" << address
                                 << "failed:" << describe(outcome);
        return outcome == NoticeDownloadOutcome::Written;
    }

private:
    QNetworkAccessManager m_manager;
    NoticeDownloadLimits m_limits;
    std::function<bool()> m_stopRequested;
    qint64 m_bytesLeft = 0;
};

// The pictures of one refresh, one after the other, while its limits allow. Returns false when
// stopped before the end.
bool downloadPictures(Refresh& refresh, const DownloadJob& job, const QList<NoticePicture>& entries)
{
    const qsizetype allowed = std::min<qsizetype>(entries.size(), job.limits.maxPicturesPerRefresh);
    if (allowed < entries.size())
        qWarning().noquote() << "advert notices: the file names" << entries.size()
                             << "pictures; only the first" << allowed << "are fetched";
    for (qsizetype i = 0; i < allowed; ++i) {
        if (refresh.allowanceUsed()) {
            qWarning().noquote() << "advert notices: the refresh reached its"
                                 << job.limits.maxBytesPerRefresh << "bytes;" << allowed - i
                                 << "pictures are not fetched";
            break;
        }
        const QString name = noticeFileName(entries[i].picture);
        if (name.isEmpty()) {
            qWarning().noquote() << "advert notices: no safe file name in" << entries[i].picture;
            continue;
        }
        refresh.fetch(entries[i].picture, job.downloadFolder + u'/' + name);
        if (refresh.stopRequested())
            return false;
    }
    return true;
}

// The refresh: the remote notices file first, then each picture it names. A refused address
// (not http or https) ends the refresh like any other failure, so a stale earlier download is
// never taken for a fresh one. Returns false when stopped before the end.
bool runDownloads(const DownloadJob& job,
                  const std::function<void(QList<NoticePicture>)>& takeEntries,
                  const std::function<bool()>& stopRequested)
{
    Refresh refresh(job.limits, stopRequested);
    const QString noticesPath = job.downloadFolder + u'/' + kNoticesFileName;
    if (!refresh.fetch(job.remoteAddress, noticesPath))
        return !refresh.stopRequested();

    const QList<NoticePicture> entries = readPictureEntries(readIni(noticesPath));
    // Reading a large file takes a while; a stop asked meanwhile ends the run here.
    if (refresh.stopRequested())
        return false;
    takeEntries(entries);
    return downloadPictures(refresh, job, entries);
}

// Copies a download over the picture folder's copy through a hidden name, so that a reader never
// sees half a file, and gives the copy the download's time: a download replaced later is newer
// than its copy even when both have the same size.
bool copyOver(const QFileInfo& source, const QString& target)
{
    const QString part = hiddenSiblingPath(target, QStringLiteral(".copy"));
    QFile::remove(part);
    QFile copy(part);
    const bool copied = QFile::copy(source.filePath(), part) && copy.open(QIODevice::ReadWrite) &&
                        copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    copy.close();
    if (copied && replaceWithHidden(part, target))
        return true;
    QFile::remove(part);
    return false;
}

bool isCopied(const QFileInfo& download, const QFileInfo& copy)
{
    return copy.isFile() && copy.size() == download.size() &&
           copy.lastModified() >= download.lastModified();
}

} // namespace

MakerNoticesFeed::MakerNoticesFeed(const QString& programFolder, const QString& userDataFolder,
                                   bool active, const NoticeDownloadLimits& limits, QObject* parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_userDataFolder(userDataFolder)
    , m_active(active)
    , m_limits(limits)
{
    load();
}

// The download thread reports through this. The notices object lets go of it before it is
// destroyed, so a thread that outlives the object posts to nobody.
class NoticeReportTarget
{
public:
    explicit NoticeReportTarget(QObject* target)
        : m_target(target)
    {}

    // Runs `report` on the target's thread, unless the target has gone.
    void post(std::function<void()> report)
    {
        std::lock_guard lock(m_mutex);
        if (m_target)
            QMetaObject::invokeMethod(m_target, std::move(report), Qt::QueuedConnection);
    }
    void detach()
    {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

private:
    std::mutex m_mutex;
    QObject* m_target = nullptr;
};

MakerNoticesFeed::~MakerNoticesFeed()
{
    if (m_reportTarget)
        m_reportTarget->detach();
    // The worker thread asks its download to stop and waits a short while for it.
    m_downloadThread.reset();
}

void MakerNoticesFeed::load()
{
    if (!m_active || !QFileInfo(noticesFolder(m_programFolder)).isDir())
        return;
    if (!m_userDataFolder.isEmpty()) {
        QDir().mkpath(pictureFolderOf(m_userDataFolder));
        QDir().mkpath(downloadFolderOf(m_userDataFolder));
    }
    readNotices(readIni(noticesFolder(m_programFolder) + u'/' + kNoticesFileName));

    const bool shipped =
        QFileInfo::exists(pictureFolderOf(m_programFolder) + u'/' + kNoticesFileName);
    m_pictureFolder = shipped ? m_programFolder : m_userDataFolder;
    if (!m_pictureFolder.isEmpty())
        m_pictureEntries =
            readPictureEntries(readIni(pictureFolderOf(m_pictureFolder) + u'/' + kNoticesFileName));
    rebuildShownPictures(m_pictureFolder);

    if (!m_remoteAddress.isEmpty() && !m_userDataFolder.isEmpty())
        startDownload();
    m_notices.loaded = true;
}

void MakerNoticesFeed::readNotices(const IniFile& file)
{
    m_notices.updateName = file.firstKey(QStringLiteral("update"));
    if (!m_notices.updateName.isEmpty())
        m_notices.updatePath = noticesFolder(m_programFolder) + u'/' +
                               file.value(QStringLiteral("update"), m_notices.updateName);
    // A period of zero or less would spin the rotation timer.
    const int speed = file.integer(QStringLiteral("SPEED"), QStringLiteral("SPEED"),
                                   MakerNotices::kDefaultRotation_ms);
    m_notices.rotation_ms = speed > 0 ? speed : MakerNotices::kDefaultRotation_ms;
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

void MakerNoticesFeed::startDownload()
{
    const DownloadJob job{m_remoteAddress, downloadFolderOf(m_userDataFolder), m_limits};
    // The lists are replaced on this object's thread, by reports the download thread posts.
    m_reportTarget = std::make_shared<NoticeReportTarget>(this);
    const auto reports = m_reportTarget;
    const auto takeEntries = [this, reports](QList<NoticePicture> entries) {
        reports->post([this, entries] { m_pictureEntries = entries; });
    };
    m_downloadThread =
        std::make_unique<WorkerThread>([this, job, reports, takeEntries](ThreadQueue& queue) {
            if (!runDownloads(job, takeEntries, [&queue] { return queue.stopRequested(); }))
                return;
            reports->post([this] {
                m_downloadFinished = true;
                Q_EMIT downloadsFinished();
            });
        });
    m_downloadThread->start();
}

void MakerNoticesFeed::rebuildShownPictures(const QString& folder)
{
    m_shownPictures.clear();
    copyDownloads();
    // An empty folder would put the pictures at the root of the file system.
    if (folder.isEmpty())
        return;
    for (const NoticePicture& entry : std::as_const(m_pictureEntries)) {
        const QString picture = localFileOf(folder, entry.picture);
        if (picture.isEmpty())
            continue;
        const QString companion = localFileOf(folder, entry.companion);
        m_shownPictures.append({picture, companion.isEmpty() ? entry.companion : companion});
    }
}

// Files in the download folder are always complete (a download renames its part file, which is
// hidden and so not listed, only at the end). Only those that changed since their last copy are
// copied: the navigator's timer calls this again and again.
void MakerNoticesFeed::copyDownloads() const
{
    if (m_userDataFolder.isEmpty())
        return;
    const QDir downloads(downloadFolderOf(m_userDataFolder));
    const QString target = pictureFolderOf(m_userDataFolder);
    for (const QFileInfo& file : downloads.entryInfoList(QDir::Files)) {
        const QString copy = target + u'/' + file.fileName();
        if (file.size() > m_limits.maxBytes || isCopied(file, QFileInfo(copy)))
            continue;
        if (!copyOver(file, copy))
            qWarning().noquote() << "advert notices: cannot copy" << file.fileName() << "to"
                                 << target;
    }
}
