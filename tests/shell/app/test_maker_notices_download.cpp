#include "shell/app/maker_notices_download.h"
#include "tests/shell/http_server_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::HttpAnswer;
using testsupport::HttpTestServer;

namespace {

const QByteArray kPreviousCopy = "the copy from an earlier run";

// A body longer than the first block, so that the file is written in more than one piece.
QByteArray pictureBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

struct Fixture
{
    QTemporaryDir folder;
    HttpTestServer server;
    QNetworkAccessManager manager;

    QString target() const { return folder.filePath(u"pic.png"_s); }
    NoticeDownloadOutcome fetch(const QString& address, const NoticeDownloadLimits& limits = {},
                                const std::function<bool()>& stop = {})
    {
        return downloadNoticeFile(manager, address, target(), limits, stop);
    }
    // The folder holds only the target: no part file is left behind.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST(MakerNoticesDownload, WritesOnlyACompleteSuccessfulBodyAndKeepsThePreviousCopyOtherwise)
{
    const QByteArray lateTitle = QByteArray(1100, ' ') + "<title>404</title>";
    // The title begins a few bytes before the end of the first piece a trickling server sends.
    const QByteArray splitTitle = QByteArray(HttpAnswer::kTricklePieceBytes - 4, ' ') +
                                  "<title>404</title>" + QByteArray(2000, ' ');
    const struct
    {
        const char* name;
        HttpAnswer answer;
        NoticeDownloadOutcome expected;
        QByteArray fileAfter;
    } cases[] = {
        {"good file", {200, pictureBytes()}, NoticeDownloadOutcome::Written, pictureBytes()},
        {"empty body", {200, {}}, NoticeDownloadOutcome::Written, {}},
        {"not found",
         {404, "<html>gone</html>"},
         NoticeDownloadOutcome::HttpFailure,
         kPreviousCopy},
        {"server error", {500, {}}, NoticeDownloadOutcome::HttpFailure, kPreviousCopy},
        {"200 page titled 404",
         {200, "<html><head><title>404 Not Found</title></head></html>"},
         NoticeDownloadOutcome::NotFoundPage,
         kPreviousCopy},
        {"title past the first block", {200, lateTitle}, NoticeDownloadOutcome::Written, lateTitle},
        {"title split across reads",
         {200, splitTitle, HttpAnswer::Delivery::Trickle},
         NoticeDownloadOutcome::NotFoundPage,
         kPreviousCopy},
        {"dropped half-way",
         {200, pictureBytes(), HttpAnswer::Delivery::DropHalfway},
         NoticeDownloadOutcome::NetworkFailure,
         kPreviousCopy},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        ASSERT_TRUE(testsupport::writeFile(fixture.target(), kPreviousCopy));
        fixture.server.serve(u"pic.png"_s, c.answer);

        EXPECT_EQ(fixture.fetch(fixture.server.address(u"/pics/pic.png"_s)), c.expected) << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.target()), c.fileAfter) << c.name;
        EXPECT_EQ(fixture.files(), QStringList{u"pic.png"_s}) << c.name;
    }
}

TEST(MakerNoticesDownload, RefusesAddressesThatAreNotHttpWithoutAskingAnything)
{
    Fixture fixture;
    const int port = QUrl(fixture.server.address({})).port();
    const QString addresses[] = {
        u"ftp://127.0.0.1:%1/pic.png"_s.arg(port),
        u"file:///etc/hostname"_s,
        u"127.0.0.1:%1/pic.png"_s.arg(port),
        u"pic.png"_s,
        QString(),
    };
    for (const QString& address : addresses)
        EXPECT_EQ(fixture.fetch(address), NoticeDownloadOutcome::Refused) << address.toStdString();
    EXPECT_TRUE(fixture.server.requestedPaths().isEmpty());
    EXPECT_TRUE(fixture.files().isEmpty());
}

TEST(MakerNoticesDownload, EndsAnOversizedSlowOrStoppedDownloadWithoutAFile)
{
    Fixture fixture;
    fixture.server.serve(u"big.png"_s, {200, pictureBytes()});
    fixture.server.serve(u"slow.png"_s, {200, {}, HttpAnswer::Delivery::Silent});
    NoticeDownloadLimits small;
    small.maxBytes = 1000;
    EXPECT_EQ(fixture.fetch(fixture.server.address(u"/big.png"_s), small),
              NoticeDownloadOutcome::TooLarge);

    NoticeDownloadLimits quick;
    quick.timeout_ms = 200;
    EXPECT_EQ(fixture.fetch(fixture.server.address(u"/slow.png"_s), quick),
              NoticeDownloadOutcome::NetworkFailure);

    QElapsedTimer clock;
    clock.start();
    const auto stopAfterAMoment = [&clock] { return clock.elapsed() > 100; };
    EXPECT_EQ(fixture.fetch(fixture.server.address(u"/slow.png"_s), {}, stopAfterAMoment),
              NoticeDownloadOutcome::Stopped);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(fixture.files().isEmpty());
}

TEST(MakerNoticesDownload, StoresAnAddressUnderASafeNameInsideItsFolderOnly)
{
    const struct
    {
        QString address;
        QString name;
    } cases[] = {
        {u"http://example.test/pics/sun.png"_s, u"sun.png"_s},
        {u"sun.png"_s, u"sun.png"_s}, // no '/': the whole address is the name
        {u"http://example.test/pics/../../x.png"_s, u"x.png"_s},
        {u"../../x.png"_s, u"x.png"_s},
        {u"http://example.test/pics/"_s, QString()},
        {u"http://example.test/.."_s, QString()},
        {u"http://example.test/..\\..\\x.png"_s, QString()},
        {u"http://example.test/.hidden.png"_s, QString()},
        {u"http://example.test/ADVERT.INI"_s, QString()},
        {u"http://example.test/a\nb.png"_s, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noticeFileName(c.address), c.name) << c.address.toStdString();
}
