#pragma once

// One HTTP download of the maker's notices: an address into one file of the program's own download
// folder. Runs on the calling thread with that thread's QNetworkAccessManager and waits in a local
// event loop, so it belongs on the download thread, never on the user-interface thread.
//
// The file appears only complete: the body goes to a hidden part file beside the target and is
// renamed over it at the end, so a dropped connection leaves the previous copy as it was and a
// reader of the folder never sees half a picture.

#include <QString>

#include <functional>

class QNetworkAccessManager;

enum class NoticeDownloadOutcome {
    Written,
    Refused,        // not an http or https address: nothing is asked for, nothing written
    HttpFailure,    // an answer other than 2xx
    NotFoundPage,   // a 2xx answer whose first 1024 bytes hold "<title>404"
    NetworkFailure, // no answer, a dropped connection, or the time-out
    TooLarge,       // more than NoticeDownloadLimits::maxBytes
    WriteFailure,   // the file could not be written
    Stopped,        // the caller asked to stop
};

struct NoticeDownloadLimits
{
    static constexpr int kDefaultTimeout_ms = 30000;
    static constexpr qint64 kDefaultMaxBytes = 16 * 1024 * 1024;
    // A notices file is written by others and may name thousands of pictures; one refresh
    // fetches no more than a screen can rotate through, and no more bytes than this in all.
    static constexpr int kDefaultMaxPicturesPerRefresh = 64;
    static constexpr qint64 kDefaultMaxBytesPerRefresh = 64 * 1024 * 1024;

    int timeout_ms = kDefaultTimeout_ms; // for the whole download, from request to last byte
    qint64 maxBytes = kDefaultMaxBytes;
    int maxPicturesPerRefresh = kDefaultMaxPicturesPerRefresh;
    qint64 maxBytesPerRefresh = kDefaultMaxBytesPerRefresh; // the notices file and its pictures
};

// The file name a remote address is stored under: the text after its last '/'. Empty when that
// name could leave the folder or hide in it (empty, "..", a backslash, a leading dot, control
// characters) or would replace the notices file "advert.ini" itself.
QString noticeFileName(const QString& address);

// Downloads `address` into `targetPath`. `stopRequested` is asked every few milliseconds while
// the download waits; when it answers true the download is cancelled. `bytesReceived`, when
// given, receives how many bytes of the body arrived, whatever the outcome: a failed download
// costs a refresh's allowance as much as a written one.
NoticeDownloadOutcome downloadNoticeFile(QNetworkAccessManager& manager, const QString& address,
                                         const QString& targetPath,
                                         const NoticeDownloadLimits& limits,
                                         const std::function<bool()>& stopRequested,
                                         qint64* bytesReceived = nullptr);

// A hidden file beside `targetPath` ("." + its name + `suffix`) where it is written first: the
// pictures are taken from visible files only, so a half-written one is never shown.
QString hiddenSiblingPath(const QString& targetPath, const QString& suffix);
// Puts the finished `hiddenPath` in place of `targetPath` in one step; false when it could not.
bool replaceWithHidden(const QString& hiddenPath, const QString& targetPath);

// A short English word for the log.
const char* describe(NoticeDownloadOutcome outcome);
