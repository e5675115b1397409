#include "shell/app/maker_notices_feed.h"
#include "tests/shell/http_server_support.h"
#include "tests/support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::HttpAnswer;
using testsupport::HttpTestServer;

namespace {

const QByteArray kNotices = "[update]\r\n"
                            "Check for updates=update.html\r\n"
                            "[SPEED]\r\n"
                            "SPEED=4000\r\n"
                            "[URL]\r\n"
                            "home=http://example.test/\r\n"
                            "second=http://example.test/two\r\n"
                            "[HELP]\r\n"
                            "1=http://example.test/help\r\n"
                            "[NAME]\r\n"
                            "sales=Sales desk\r\n"
                            "after=After-sales\r\n"
                            "[QQ1]\r\n"
                            "after=222\r\n"
                            "sales=111\r\n"
                            "[Advert]\r\n"
                            "b=Second line\r\n"
                            "a=First line\r\n";

// A program folder P and a user data folder U as the main frame passes them.
struct Folders
{
    QTemporaryDir root;
    QString program() const { return root.filePath(u"program"_s); }
    QString user() const { return root.filePath(u"user"_s); }

    void write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
    }
    void writeNotices(const QByteArray& bytes) const
    {
        write(program() + u"/Advert/advert.ini"_s, bytes);
    }
    std::unique_ptr<MakerNoticesFeed> load(bool active = true,
                                           const NoticeDownloadLimits& limits = {}) const
    {
        return std::make_unique<MakerNoticesFeed>(program(), user(), active, limits);
    }
};

QList<NoticePicture> pictures(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QList<NoticePicture> list;
    for (const auto& [picture, companion] : pairs)
        list.append({picture, companion});
    return list;
}

} // namespace

TEST(MakerNoticesFeed, ReadsNothingAndStartsNothingWhenTheNoticesAreOffOrNotShipped)
{
    Folders folders;
    folders.writeNotices(kNotices + "[advertURL]\r\n1=http://127.0.0.1:9/advert.ini\r\n");
    const auto off = folders.load(false);
    EXPECT_FALSE(off->notices().loaded);
    EXPECT_TRUE(off->notices().texts.isEmpty());
    EXPECT_FALSE(off->downloadStarted());
    EXPECT_FALSE(QFileInfo::exists(folders.user() + u"/temp"_s));

    QDir(folders.program() + u"/Advert"_s).removeRecursively();
    const auto missing = folders.load(true);
    EXPECT_FALSE(missing->notices().loaded);
    EXPECT_FALSE(missing->downloadStarted());
}

TEST(MakerNoticesFeed, ReadsTheTextsLinksAndContactsInFileOrder)
{
    Folders folders;
    folders.writeNotices(kNotices);
    const auto info = folders.load();

    const MakerNotices& notices = info->notices();
    EXPECT_TRUE(notices.loaded);
    EXPECT_EQ(notices.rotation_ms, 4000);
    EXPECT_EQ(notices.webLink, u"http://example.test/"_s);
    EXPECT_EQ(notices.helpLink, u"http://example.test/help"_s);
    EXPECT_EQ(info->notices().updateName, u"Check for updates"_s);
    EXPECT_EQ(notices.updatePath, folders.program() + u"/Advert/update.html"_s);
    EXPECT_EQ(notices.texts, QStringList({u"Second line"_s, u"First line"_s}));
    ASSERT_EQ(notices.contacts.size(), 2);
    EXPECT_EQ(notices.contacts[0].name, u"Sales desk"_s);
    EXPECT_EQ(notices.contacts[0].number, u"111"_s);
    EXPECT_EQ(notices.contacts[1].name, u"After-sales"_s);
    EXPECT_EQ(notices.contacts[1].number, u"222"_s);
    // No "advertURL" section: nothing to fetch.
    EXPECT_FALSE(info->downloadStarted());
    EXPECT_TRUE(QFileInfo(folders.user() + u"/temp"_s).isDir());
    EXPECT_TRUE(QFileInfo(folders.user() + u"/AdvertImage"_s).isDir());
}

TEST(MakerNoticesFeed, FallsBackToTheDefaultPeriodAndStartsNoDownloadForAnEmptyAddressSection)
{
    Folders folders;
    folders.writeNotices("[SPEED]\r\nSPEED=0\r\n[advertURL]\r\n");
    const auto info = folders.load();
    EXPECT_EQ(info->notices().rotation_ms, MakerNotices::kDefaultRotation_ms);
    EXPECT_TRUE(info->remoteAddress().isEmpty());
    EXPECT_FALSE(info->downloadStarted());
}

TEST(MakerNoticesFeed, PairsPicturesWithTheUrlSectionOrElseWithImages2)
{
    const QByteArray images = "[Images]\r\n1=a.png\r\n2=b.png\r\n3=c.png\r\n";
    const struct
    {
        const char* name;
        QByteArray sections;
        QList<NoticePicture> expected;
    } cases[] = {
        {"url wins over images2",
         "[URL]\r\n1=http://x/1\r\n2=http://x/2\r\n3=http://x/3\r\n4=http://x/4\r\n"
         "[images2]\r\n1=a2.png\r\n",
         pictures({{u"a.png"_s, u"http://x/1"_s},
                   {u"b.png"_s, u"http://x/2"_s},
                   {u"c.png"_s, u"http://x/3"_s}})},
        {"images2 when url has no keys",
         "[URL]\r\n[images2]\r\n1=a2.png\r\n2=b2.png\r\n3=c2.png\r\n",
         pictures(
             {{u"a.png"_s, u"a2.png"_s}, {u"b.png"_s, u"b2.png"_s}, {u"c.png"_s, u"c2.png"_s}})},
        {"fewer companions than pictures", "[images2]\r\n1=a2.png\r\n",
         pictures({{u"a.png"_s, u"a2.png"_s}, {u"b.png"_s, {}}, {u"c.png"_s, {}}})},
    };
    for (const auto& c : cases) {
        Folders folders;
        folders.writeNotices(kNotices);
        folders.write(folders.program() + u"/AdvertImage/advert.ini"_s, images + c.sections);
        EXPECT_EQ(folders.load()->pictureEntries(), c.expected) << c.name;
    }
}

TEST(MakerNoticesFeed, TakesThePicturesFromTheProgramFolderWhenItShipsThemElseFromTheUserFolder)
{
    Folders folders;
    folders.writeNotices(kNotices);
    folders.write(folders.user() + u"/AdvertImage/advert.ini"_s, "[Images]\r\n1=user.png\r\n");
    folders.write(folders.user() + u"/AdvertImage/user.png"_s, "u");
    const auto fromUser = folders.load();
    EXPECT_EQ(fromUser->pictureFolder(), folders.user());
    EXPECT_EQ(fromUser->shownPictures(),
              pictures({{folders.user() + u"/AdvertImage/user.png"_s, {}}}));

    folders.write(folders.program() + u"/AdvertImage/advert.ini"_s,
                  "[Images]\r\n1=shipped.png\r\n");
    folders.write(folders.program() + u"/AdvertImage/shipped.png"_s, "p");
    const auto fromProgram = folders.load();
    EXPECT_EQ(fromProgram->pictureFolder(), folders.program());
    EXPECT_EQ(fromProgram->shownPictures(),
              pictures({{folders.program() + u"/AdvertImage/shipped.png"_s, {}}}));

    // Neither folder: no pictures at all, rather than a look at the root of the file system.
    QDir(folders.program() + u"/AdvertImage"_s).removeRecursively();
    const MakerNoticesFeed nowhere(folders.program(), QString(), true);
    EXPECT_TRUE(nowhere.pictureFolder().isEmpty());
    EXPECT_TRUE(nowhere.pictureEntries().isEmpty());
    EXPECT_TRUE(nowhere.shownPictures().isEmpty());
}

TEST(MakerNoticesFeed, ShowsOnlyPicturesOnDiskAfterTakingOverTheDownloadedFiles)
{
    Folders folders;
    folders.writeNotices(kNotices);
    const QString images = folders.user() + u"/AdvertImage/"_s;
    folders.write(images + u"advert.ini"_s, "[Images]\r\n"
                                            "1=http://example.test/pics/fresh.png\r\n"
                                            "2=http://example.test/pics/missing.png\r\n"
                                            "3=plain.png\r\n"
                                            "4=http://example.test/..\r\n"
                                            "[URL]\r\n"
                                            "1=http://example.test/pics/fresh2.png\r\n"
                                            "2=http://example.test/\r\n"
                                            "3=http://example.test/shop\r\n"
                                            "4=x\r\n");
    folders.write(images + u"plain.png"_s, "p");
    const auto info = folders.load();
    ASSERT_EQ(info->shownPictures(),
              pictures({{images + u"plain.png"_s, u"http://example.test/shop"_s}}));

    // What the download thread left in temp, including a part file still being written.
    folders.write(folders.user() + u"/temp/fresh.png"_s, "f");
    folders.write(folders.user() + u"/temp/fresh2.png"_s, "g");
    folders.write(folders.user() + u"/temp/.fresh3.png.part"_s, "half");
    info->rebuildShownPictures(folders.user());
    EXPECT_EQ(info->shownPictures(),
              pictures({{images + u"fresh.png"_s, images + u"fresh2.png"_s},
                        {images + u"plain.png"_s, u"http://example.test/shop"_s}}));
    EXPECT_EQ(testsupport::readFile(images + u"fresh.png"_s), "f");
    EXPECT_FALSE(QFileInfo::exists(images + u".fresh3.png.part"_s));
}

TEST(MakerNoticesFeed, CopiesADownloadOnlyWhenItChangedSinceItsLastCopy)
{
    Folders folders;
    folders.writeNotices(kNotices);
    const auto info = folders.load();
    const QString download = folders.user() + u"/temp/pic.png"_s;
    const QString copy = folders.user() + u"/AdvertImage/pic.png"_s;
    const auto writeDownload = [&](const QByteArray& bytes, qint64 secondsFromNow) {
        folders.write(download, bytes);
        QFile file(download);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow),
                                     QFileDevice::FileModificationTime));
    };
    writeDownload("first", -60);
    info->rebuildShownPictures(folders.user());
    ASSERT_EQ(testsupport::readFile(copy), "first");

    // A copy of the same size that is not older than its download is taken as current; the marks
    // in its bytes show whether it was written again.
    folders.write(copy, "FIRST");
    info->rebuildShownPictures(folders.user());
    EXPECT_EQ(testsupport::readFile(copy), "FIRST");

    writeDownload("again", 60);
    info->rebuildShownPictures(folders.user());
    EXPECT_EQ(testsupport::readFile(copy), "again");

    writeDownload("an older file of another size", -3600);
    info->rebuildShownPictures(folders.user());
    EXPECT_EQ(testsupport::readFile(copy), "an older file of another size");
    EXPECT_EQ(QDir(folders.user() + u"/AdvertImage"_s).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"pic.png"_s});
}

namespace {

struct RemoteNotices : Folders
{
    HttpTestServer server;

    void shipNotices(const QString& remotePath) const
    {
        writeNotices(kNotices + "[advertURL]\r\n1=" + remotePath.toUtf8() + "\r\n");
        write(user() + u"/AdvertImage/advert.ini"_s, "[Images]\r\n1=old.png\r\n");
    }
    QStringList downloaded() const { return QDir(user() + u"/temp"_s).entryList(QDir::Files); }
};

bool waitForEnd(const MakerNoticesFeed& info)
{
    return testsupport::processEventsUntil([&info] { return info.downloadFinished(); }, 15000);
}

} // namespace

TEST(MakerNoticesFeed, RefreshesTheNoticesAndTheirPicturesFromTheServer)
{
    RemoteNotices folders;
    const QByteArray remote = "[Images]\r\n"
                              "1=" +
                              folders.server.address(u"/pics/good.png"_s).toUtf8() +
                              "\r\n"
                              "2=" +
                              folders.server.address(u"/pics/../../x.png"_s).toUtf8() +
                              "\r\n"
                              "3=" +
                              folders.server.address(u"/.."_s).toUtf8() +
                              "\r\n"
                              "4=" +
                              folders.server.address(u"/pics/gone.png"_s).toUtf8() +
                              "\r\n"
                              "[URL]\r\n1=http://example.test/good\r\n";
    folders.server.serve(u"advert.ini"_s, {200, remote});
    folders.server.serve(u"good.png"_s, {200, "good picture"});
    folders.server.serve(u"x.png"_s, {200, "hostile picture"});
    folders.shipNotices(folders.server.address(u"/advert.ini"_s));
    const auto info = folders.load();
    ASSERT_TRUE(info->downloadStarted());
    ASSERT_TRUE(waitForEnd(*info));

    EXPECT_EQ(info->pictureEntries().size(), 4);
    EXPECT_EQ(folders.downloaded(), QStringList({u"advert.ini"_s, u"good.png"_s, u"x.png"_s}));
    // Nothing lands outside the download folder, whatever the address says.
    EXPECT_EQ(QDir(folders.root.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(folders.user()).entryList(QDir::Files), QStringList());

    info->rebuildShownPictures(folders.user());
    const QString images = folders.user() + u"/AdvertImage/"_s;
    EXPECT_EQ(info->shownPictures(),
              pictures({{images + u"good.png"_s, u"http://example.test/good"_s},
                        {images + u"x.png"_s, {}}}));
}

TEST(MakerNoticesFeed, FetchesNoMorePicturesOrBytesPerRefreshThanItsLimitsAllow)
{
    const QByteArray picture(1000, 'p');
    const struct
    {
        const char* name;
        int maxPictures;
        qint64 bytesBesideTheNotices; // the refresh's allowance less the notices file's size
        QStringList requested;
        QStringList written;
        qint64 maxBytesPerFile = NoticeDownloadLimits::kDefaultMaxBytes;
    } cases[] = {
        {"two pictures",
         2,
         NoticeDownloadLimits::kDefaultMaxBytesPerRefresh,
         {u"/advert.ini"_s, u"/a.png"_s, u"/b.png"_s},
         {u"a.png"_s, u"advert.ini"_s, u"b.png"_s}},
        {"bytes for one picture",
         NoticeDownloadLimits::kDefaultMaxPicturesPerRefresh,
         1000,
         {u"/advert.ini"_s, u"/a.png"_s},
         {u"a.png"_s, u"advert.ini"_s}},
        // The second picture is cut off at what is left and still uses it up.
        {"bytes for one and a half pictures",
         NoticeDownloadLimits::kDefaultMaxPicturesPerRefresh,
         1500,
         {u"/advert.ini"_s, u"/a.png"_s, u"/b.png"_s},
         {u"a.png"_s, u"advert.ini"_s}},
        // Pictures too large to keep cost what arrived of them all the same.
        {"too large pictures",
         NoticeDownloadLimits::kDefaultMaxPicturesPerRefresh,
         1500,
         {u"/advert.ini"_s, u"/a.png"_s, u"/b.png"_s},
         {u"advert.ini"_s},
         800},
    };
    for (const auto& c : cases) {
        RemoteNotices folders;
        QByteArray remote = "[Images]\r\n";
        for (const QString& name : {u"a.png"_s, u"b.png"_s, u"c.png"_s}) {
            folders.server.serve(name, {200, picture});
            remote += name.toUtf8() + '=' + folders.server.address(u'/' + name).toUtf8() + "\r\n";
        }
        folders.server.serve(u"advert.ini"_s, {200, remote});
        folders.shipNotices(folders.server.address(u"/advert.ini"_s));
        NoticeDownloadLimits limits;
        limits.maxPicturesPerRefresh = c.maxPictures;
        limits.maxBytesPerRefresh = remote.size() + c.bytesBesideTheNotices;
        limits.maxBytes = c.maxBytesPerFile;
        const auto info = folders.load(true, limits);
        ASSERT_TRUE(waitForEnd(*info)) << c.name;
        EXPECT_EQ(folders.server.requestedPaths(), c.requested) << c.name;
        EXPECT_EQ(folders.downloaded(), c.written) << c.name;
    }
}

TEST(MakerNoticesFeed, KeepsThePicturesItHasWhenTheRemoteNoticesCannotBeFetched)
{
    const struct
    {
        const char* name;
        QString remotePath; // under the test server; a full address when it has a scheme
        HttpAnswer answer;
    } cases[] = {
        {"not found", u"/advert.ini"_s, {404, {}}},
        {"not found page", u"/advert.ini"_s, {200, "<html><title>404</title></html>"}},
        {"dropped",
         u"/advert.ini"_s,
         {200, QByteArray(4000, 'x'), HttpAnswer::Delivery::DropHalfway}},
        {"not http", u"ftp://127.0.0.1/advert.ini"_s, {}},
    };
    for (const auto& c : cases) {
        RemoteNotices folders;
        folders.server.serve(u"advert.ini"_s, c.answer);
        const bool full = c.remotePath.contains(u"://"_s);
        folders.shipNotices(full ? c.remotePath : folders.server.address(c.remotePath));
        // A stale copy from an earlier run is not taken for a fresh one.
        folders.write(folders.user() + u"/temp/advert.ini"_s, "[Images]\r\n1=stale.png\r\n");
        const auto info = folders.load();
        ASSERT_TRUE(waitForEnd(*info)) << c.name;
        EXPECT_EQ(info->pictureEntries(), pictures({{u"old.png"_s, {}}})) << c.name;
        EXPECT_EQ(testsupport::readFile(folders.user() + u"/temp/advert.ini"_s),
                  "[Images]\r\n1=stale.png\r\n")
            << c.name;
    }
}

TEST(MakerNoticesFeed, StopsASlowDownloadWhenDestroyed)
{
    RemoteNotices folders;
    folders.server.serve(u"advert.ini"_s, {200, {}, HttpAnswer::Delivery::Silent});
    folders.shipNotices(folders.server.address(u"/advert.ini"_s));
    auto info = folders.load();
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return !folders.server.requestedPaths().isEmpty(); }));

    QElapsedTimer clock;
    clock.start();
    info.reset();
    EXPECT_LT(clock.elapsed(), 5000);
}
