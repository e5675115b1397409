#include "shell/app/maker_notices_download.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A server that cannot find a file often answers 200 with an error page all the same; its title
// gives it away within the first block.
constexpr qsizetype kNotFoundCheckBytes = 1024;
constexpr QByteArrayView kNotFoundTitle = "<title>404";
// How often a waiting download asks whether it should stop.
constexpr int kStopPoll_ms = 20;

bool isHttpAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"http" || url.scheme() == u"https");
}

bool answeredSuccess(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// The body of one download: held back until its first block has been checked, then written to a
// hidden part file that replaces the target only when the whole body has arrived.
class PartFileWriter
{
public:
    PartFileWriter(const QString& targetPath, qint64 maxBytes)
        : m_targetPath(targetPath)
        , m_part(hiddenSiblingPath(targetPath, QStringLiteral(".part")))
        , m_maxBytes(maxBytes)
    {}
    ~PartFileWriter() { discard(); }

    // Takes the next piece of the body; an outcome when the download must end now.
    std::optional<NoticeDownloadOutcome> take(const QByteArray& bytes)
    {
        m_total += bytes.size();
        if (m_total > m_maxBytes)
            return NoticeDownloadOutcome::TooLarge;
        if (m_part.isOpen())
            return write(bytes);
        m_head += bytes;
        return m_head.size() >= kNotFoundCheckBytes ? startFile() : std::nullopt;
    }

    // The body is complete: the part file becomes the target.
    NoticeDownloadOutcome complete()
    {
        if (!m_part.isOpen()) {
            if (const auto failed = startFile())
                return *failed;
        }
        if (!m_part.flush())
            return NoticeDownloadOutcome::WriteFailure;
        m_part.close();
        return replaceWithHidden(m_part.fileName(), m_targetPath)
                   ? NoticeDownloadOutcome::Written
                   : NoticeDownloadOutcome::WriteFailure;
    }

    qint64 received() const { return m_total; }

    void discard()
    {
        if (m_part.isOpen())
            m_part.close();
        if (m_part.exists())
            m_part.remove();
    }

private:
    std::optional<NoticeDownloadOutcome> startFile()
    {
        if (m_head.first(std::min(m_head.size(), kNotFoundCheckBytes)).contains(kNotFoundTitle))
            return NoticeDownloadOutcome::NotFoundPage;
        if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return NoticeDownloadOutcome::WriteFailure;
        return write(std::exchange(m_head, {}));
    }

    std::optional<NoticeDownloadOutcome> write(const QByteArray& bytes)
    {
        if (m_part.write(bytes) != bytes.size())
            return NoticeDownloadOutcome::WriteFailure;
        return std::nullopt;
    }

    QString m_targetPath;
    QFile m_part;
    qint64 m_maxBytes = 0;
    qint64 m_total = 0;
    QByteArray m_head;
};

} // namespace

QString noticeFileName(const QString& address)
{
    const QString name = address.mid(address.lastIndexOf(u'/') + 1);
    const bool unsafe =
        name.isEmpty() || name.startsWith(u'.') || name.contains(u'\\') ||
        name.compare(u"advert.ini", Qt::CaseInsensitive) == 0 ||
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
    return unsafe ? QString() : name;
}

NoticeDownloadOutcome downloadNoticeFile(QNetworkAccessManager& manager, const QString& address,
                                         const QString& targetPath,
                                         const NoticeDownloadLimits& limits,
                                         const std::function<bool()>& stopRequested,
                                         qint64* bytesReceived)
{
    const QUrl url(address.trimmed());
    if (!isHttpAddress(url))
        return NoticeDownloadOutcome::Refused;

    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    PartFileWriter writer(targetPath, limits.maxBytes);
    QEventLoop loop;
    std::optional<NoticeDownloadOutcome> outcome;
    const auto finish = [&](NoticeDownloadOutcome result) {
        if (!outcome) {
            outcome = result;
            loop.quit();
        }
    };

    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!answeredSuccess(*reply))
            return finish(NoticeDownloadOutcome::HttpFailure);
        if (const auto ended = writer.take(reply->readAll()))
            finish(*ended);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
        if (reply->error() != QNetworkReply::NoError || !answeredSuccess(*reply)) {
            const bool answered =
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            return finish(answered && !answeredSuccess(*reply)
                              ? NoticeDownloadOutcome::HttpFailure
                              : NoticeDownloadOutcome::NetworkFailure);
        }
        if (const auto ended = writer.take(reply->readAll()))
            return finish(*ended);
        finish(writer.complete());
    });
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
        if (stopRequested && stopRequested())
            finish(NoticeDownloadOutcome::Stopped);
    });
    stopPoll.start(kStopPoll_ms);
    QTimer::singleShot(limits.timeout_ms, &loop,
                       [&] { finish(NoticeDownloadOutcome::NetworkFailure); });

    loop.exec();
    reply->disconnect(&loop);
    reply->abort();
    if (*outcome != NoticeDownloadOutcome::Written)
        writer.discard();
    if (bytesReceived)
        *bytesReceived = writer.received();
    return *outcome;
}

QString hiddenSiblingPath(const QString& targetPath, const QString& suffix)
{
    const QFileInfo target(targetPath);
    return target.dir().filePath(u'.' + target.fileName() + suffix);
}

bool replaceWithHidden(const QString& hiddenPath, const QString& targetPath)
{
    // rename() replaces the target in one step, where QFile::rename would refuse an existing one.
    return std::rename(QFile::encodeName(hiddenPath).constData(),
                       QFile::encodeName(targetPath).constData()) == 0;
}

const char* describe(NoticeDownloadOutcome outcome)
{
    switch (outcome) {
    case NoticeDownloadOutcome::Written:
        return "written";
    case NoticeDownloadOutcome::Refused:
        return "refused: not an http or https address";
    case NoticeDownloadOutcome::HttpFailure:
        return "the server answered with an error";
    case NoticeDownloadOutcome::NotFoundPage:
        return "the server answered with a not-found page";
    case NoticeDownloadOutcome::NetworkFailure:
        return "no complete answer";
    case NoticeDownloadOutcome::TooLarge:
        return "too large";
    case NoticeDownloadOutcome::WriteFailure:
        return "the file could not be written";
    case NoticeDownloadOutcome::Stopped:
        return "stopped";
    }
    return "unknown";
}
