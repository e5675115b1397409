#pragma once

// MakerNoticesFeed: the maker's notices. Reads "advert.ini" of the program folder's "Advert" folder
// when the notices are on, keeps the texts, links and contacts the main frame shows, the picture
// entries and the pictures that can be shown, and refreshes the file and its pictures in the
// background from the address the file names.
//
// Threads: the object and every list it offers belong to the user-interface thread. The download
// thread works on copies of its own and writes only under <user data>/temp; what it learns (new
// picture entries, the end of its run) comes back as events posted to this object, so no list is
// ever shared between the threads. The download thread is a worker thread: destroying the object
// asks it to stop (a download in flight is cancelled, so a slow server never holds up the
// program's exit) and waits a short while; one that has not ended by then is kept by the process
// and joined later, and what it still reports reaches nobody.
//
// Failures stay silent to the user (the notices are simply not shown or not refreshed); the log
// says what went wrong.

#include "shell/app/maker_notices.h"
#include "shell/app/maker_notices_download.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class NoticeReportTarget;
class IniFile;
class WorkerThread;

// A picture and its companion: a link shown with it, or a second picture.
struct NoticePicture
{
    QString picture;
    QString companion;
    bool operator==(const NoticePicture&) const = default;
};

class MakerNoticesFeed : public QObject
{
    Q_OBJECT

public:
    // Loads at once and starts the background download when the file names a remote copy.
    // `active` is the user's setting that the notices are shown.
    MakerNoticesFeed(const QString& programFolder, const QString& userDataFolder, bool active,
                     const NoticeDownloadLimits& limits = {}, QObject* parent = nullptr);
    ~MakerNoticesFeed() override;

    const MakerNotices& notices() const { return m_notices; }
    const QString& remoteAddress() const { return m_remoteAddress; }
    // The folder whose "AdvertImage" holds the pictures read at start (program or user data).
    const QString& pictureFolder() const { return m_pictureFolder; }

    bool downloadStarted() const { return m_downloadThread != nullptr; }
    // True once the background download has run to its end, whatever it managed to fetch.
    bool downloadFinished() const { return m_downloadFinished; }

    QList<NoticePicture> pictureEntries() const { return m_pictureEntries; }
    // Pairs of (local picture, local companion picture or the companion as read), in the order of
    // the picture entries; entries whose picture is not on disk are left out.
    QList<NoticePicture> shownPictures() const { return m_shownPictures; }

    // Takes over what the download thread fetched so far (copies the files of <user data>/temp
    // into <user data>/AdvertImage that changed since the last copy) and rebuilds the shown
    // pictures from <folder>/AdvertImage; none for an empty folder.
    void rebuildShownPictures(const QString& folder);

Q_SIGNALS:
    // The background download has run to its end.
    void downloadsFinished();

private:
    void load();
    void readNotices(const IniFile& file);
    void startDownload();
    void copyDownloads() const;

    QString m_programFolder;
    QString m_userDataFolder;
    bool m_active = false;
    NoticeDownloadLimits m_limits;

    MakerNotices m_notices;
    QString m_remoteAddress;
    QString m_pictureFolder;
    QList<NoticePicture> m_pictureEntries;
    QList<NoticePicture> m_shownPictures;
    bool m_downloadFinished = false;
    // Shared with the download thread, which may outlive this object.
    std::shared_ptr<NoticeReportTarget> m_reportTarget;
    std::unique_ptr<WorkerThread> m_downloadThread;
};
