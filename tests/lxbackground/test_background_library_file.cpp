// The background library file: how the user's library is seeded, repaired and backed up, and how
// the dialogs' edits and the frame engine's reads treat it, on real files in temporary folders.

#include "lxbackground/background_library_file.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_loader.h"
#include "tests/support/test_support.h"
#include "xml/xml_doc.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

const QByteArray kDefaultLibrary =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<BackgroundType>\r\n"
    "<Type000 Counts=\"2\" TypeName=\"BgStars\" FileType=\"pack\" "
    "Speed=\"100\" Select=\"0\" Def=\"Def\">"
    "<Index_0>.\\Background\\stars\\0.png</Index_0>"
    "<Index_1>./Background/stars/1.png</Index_1></Type000>\r\n"
    "<Type900 Counts=\"1\" TypeName=\"Waves\" FileType=\"MultiFrame\" "
    "Speed=\"80\" Select=\"0\">.\\Background\\waves.gif</Type900>\r\n"
    "<Type901 Counts=\"1\" TypeName=\"Abs\" FileType=\"Swf\" "
    "Speed=\"80\" Select=\"0\">/srv/movie.swf</Type901>\r\n"
    "</BackgroundType>\r\n";

// A library of the given types (already written XML elements) for the program folder `folder`.
QByteArray library(const QByteArray& types, const QString& folder)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BackgroundType>\r\n" + types +
           "<Config SystemDir=\"" + folder.toUtf8() + "\"/>\r\n</BackgroundType>\r\n";
}

QByteArray multiFrame(const char* key, const char* speed = "100",
                      const char* fileType = "MultiFrame")
{
    return QByteArray("<") + key + " Counts=\"1\" TypeName=\"" + key + "\" FileType=\"" + fileType +
           "\" Speed=\"" + speed + "\" Select=\"0\">/p/" + key + ".gif</" + key + ">\r\n";
}

class BackgroundLibraryFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("program"));
        QDir(m_dir.path()).mkpath(QStringLiteral("user"));
        m_places.programFolder = m_dir.filePath(QStringLiteral("program"));
        m_places.libraryPath = m_dir.filePath(QStringLiteral("user/Background.xml"));
        ASSERT_TRUE(writeFile(m_places.defaultLibraryPath(), kDefaultLibrary));
    }

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QString programFolder() const { return m_places.programFolder; }
    QString libraryPath() const { return m_places.libraryPath; }

    // The keys of the root's children, in file order.
    static QStringList keys(const QString& file)
    {
        CXmlDoc doc;
        QStringList names;
        if (!doc.Load(file) || !doc.FindElement())
            return names;
        while (doc.FindChildElement())
            names.append(doc.GetTagName(doc.GetChildElement()));
        return names;
    }
    static QString attribute(const QString& file, const QString& key, const char16_t* name)
    {
        CXmlDoc doc;
        if (!doc.Load(file) || !doc.FindElement() || !doc.FindChildElement(key))
            return QStringLiteral("<missing>");
        return doc.GetAttribute(doc.GetChildElement(), name);
    }
    static std::vector<ListedBackgroundType> list(const QString& file, const QString& folder)
    {
        std::vector<ListedBackgroundType> types;
        EXPECT_TRUE(ListBackgroundTypes(file, folder, types));
        return types;
    }

    QTemporaryDir m_dir;
    BackgroundLibraryPlaces m_places;
};

TEST_F(BackgroundLibraryFile, FirstUseSeedsTheLibraryWithResolvedPathsAndLeavesItThen)
{
    BackgroundLibraryResult fault;
    EXPECT_EQ(EnsureBackgroundLibrary(m_places, &fault), libraryPath());
    EXPECT_TRUE(fault);
    const std::vector<ListedBackgroundType> types =
        list(libraryPath(), QStringLiteral("/elsewhere"));
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].paths, QStringList({programFolder() + "/Background/stars/0.png",
                                           programFolder() + "/Background/stars/1.png"}));
    EXPECT_TRUE(types[0].nameIsLanguageKey);
    EXPECT_EQ(types[1].paths, QStringList{programFolder() + "/Background/waves.gif"});
    EXPECT_EQ(types[2].paths, QStringList{QStringLiteral("/srv/movie.swf")});
    EXPECT_EQ(keys(libraryPath()).last(), QStringLiteral("Config"));
    EXPECT_EQ(attribute(libraryPath(), QStringLiteral("Config"), u"SystemDir"), programFolder());

    // A user type added afterwards survives the next call, which leaves every byte.
    ASSERT_TRUE(AddBackgroundType(
        libraryPath(), {QStringLiteral("Mine"), kBackgroundSwf, 40, {QStringLiteral("/m.swf")}}));
    const QByteArray before = readFile(libraryPath());
    EXPECT_EQ(EnsureBackgroundLibrary(m_places), libraryPath());
    EXPECT_EQ(readFile(libraryPath()), before);
    EXPECT_FALSE(QFile::exists(libraryPath() + ".old"));
}

TEST_F(BackgroundLibraryFile, ALibraryThatCannotServeIsRebuiltAndItsOldBytesAreKept)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"another program folder", library(multiFrame("Type001"), QStringLiteral("/old/place"))},
        {"no Config", "<BackgroundType>" + multiFrame("Type001") + "</BackgroundType>"},
        {"not well-formed", "<BackgroundType><Type001>"},
        {"another root", "<Project><Config SystemDir=\"x\"/></Project>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(libraryPath(), c.bytes));
        EXPECT_EQ(EnsureBackgroundLibrary(m_places), libraryPath());
        EXPECT_EQ(readFile(libraryPath() + ".old"), c.bytes);
        EXPECT_EQ(keys(libraryPath()), QStringList({"Type000", "Type900", "Type901", "Config"}));
    }
}

TEST_F(BackgroundLibraryFile, WithoutADefaultLibraryAnEmptyFileIsWrittenAndTheBackupStays)
{
    const QByteArray stale = library(multiFrame("Type001"), QStringLiteral("/old/place"));
    ASSERT_TRUE(writeFile(libraryPath(), stale));
    ASSERT_TRUE(QFile::remove(m_places.defaultLibraryPath()));
    EnsureBackgroundLibrary(m_places);
    EXPECT_TRUE(readFile(libraryPath()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(libraryPath()));
    // The empty file is rebuilt again on the next call; the backup of the real library stays.
    EnsureBackgroundLibrary(m_places);
    EXPECT_EQ(readFile(libraryPath() + ".old"), stale);
    std::vector<ListedBackgroundType> types;
    EXPECT_EQ(ListBackgroundTypes(libraryPath(), programFolder(), types).errorKey,
              QStringLiteral("BackgroundLibraryUnreadable"));
    EXPECT_TRUE(types.empty());
}

TEST_F(BackgroundLibraryFile, TheBindingCheckReplacesARejectedLibraryAndKeepsIt)
{
    // No library yet, or one that does not load: the user's library.
    EXPECT_EQ(CheckBackgroundLibrary(QString(), m_places), libraryPath());
    EXPECT_EQ(CheckBackgroundLibrary(path("missing.xml"), m_places), libraryPath());
    EXPECT_FALSE(QFile::exists(path("missing.xml.old")));

    // A library of this installation is kept.
    const QByteArray current = library(multiFrame("Type001"), programFolder());
    ASSERT_TRUE(writeFile(path("mine.xml"), current));
    EXPECT_EQ(CheckBackgroundLibrary(path("mine.xml"), m_places), path("mine.xml"));

    // One of a moved installation stays in place, untouched, and gives way; its backup goes
    // beside the user's library, never beside itself: a project may name any folder.
    const QByteArray moved = library(multiFrame("Type001"), QStringLiteral("/old/place"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("received")));
    ASSERT_TRUE(writeFile(path("received/moved.xml"), moved));
    EXPECT_EQ(CheckBackgroundLibrary(path("received/moved.xml"), m_places), libraryPath());
    EXPECT_EQ(
        QDir(path("received")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("moved.xml")});
    EXPECT_EQ(readFile(path("received/moved.xml")), moved);
    EXPECT_EQ(readFile(path("user/moved.xml.old")), moved);

    // Another rejected library of that name keeps the first backup; the same one again adds none.
    const QByteArray other = library(multiFrame("Type002"), QStringLiteral("/old/place"));
    ASSERT_TRUE(writeFile(path("moved.xml"), other));
    BackgroundLibraryResult fault;
    EXPECT_EQ(CheckBackgroundLibrary(path("moved.xml"), m_places, &fault), libraryPath());
    EXPECT_TRUE(fault) << fault.errorKey.toStdString();
    EXPECT_EQ(CheckBackgroundLibrary(path("received/moved.xml"), m_places), libraryPath());
    EXPECT_EQ(readFile(path("user/moved.xml.old")), moved);
    EXPECT_EQ(readFile(path("user/moved.xml_2.old")), other);
    EXPECT_FALSE(QFile::exists(path("moved.xml.old")));
    EXPECT_EQ(QDir(path("user")).entryList(QStringList{QStringLiteral("moved.xml*")}, QDir::Files),
              (QStringList{QStringLiteral("moved.xml.old"), QStringLiteral("moved.xml_2.old")}));
}

TEST_F(BackgroundLibraryFile, ANewTypeTakesTheFirstFreeKeyOfTheRunAndStandsAfterIt)
{
    struct Case
    {
        const char* what;
        QByteArray types;
        QStringList expected;
    };
    const Case cases[] = {
        {"1, 2, 4",
         multiFrame("Type001") + multiFrame("Type002") + multiFrame("Type004"),
         {"Type001", "Type002", "Type003", "Type004", "Config"}},
        {"none of the run",
         multiFrame("Type000") + multiFrame("Type002"),
         {"Type000", "Type002", "Config", "Type001"}},
        // Keys out of order: the run stops at 2, which is taken, so 3 follows 1.
        {"2 before 1",
         multiFrame("Type002") + multiFrame("Type001"),
         {"Type002", "Type001", "Type003", "Config"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(libraryPath(), library(c.types, programFolder())));
        QString key;
        ASSERT_TRUE(AddBackgroundType(
            libraryPath(),
            {QStringLiteral("New"), kBackgroundMultiFrame, 50, {QStringLiteral("/new.gif")}},
            &key));
        EXPECT_EQ(keys(libraryPath()), c.expected);
        EXPECT_EQ(attribute(libraryPath(), key, u"TypeName"), QStringLiteral("New"));
    }
}

TEST_F(BackgroundLibraryFile, APackIsWrittenWithNumberedNonEmptyPathsInTheAttributeOrder)
{
    ASSERT_TRUE(writeFile(libraryPath(), library({}, programFolder())));
    QString key;
    ASSERT_TRUE(
        AddBackgroundType(libraryPath(),
                          {QStringLiteral("A & <B>"),
                           kBackgroundPack,
                           120,
                           {QStringLiteral("/a&b.png"), QString(), QStringLiteral("/c<d.png")}},
                          &key));
    EXPECT_EQ(key, QStringLiteral("Type001"));
    const QByteArray text = readFile(libraryPath());
    EXPECT_TRUE(
        text.contains("<Type001 Counts=\"2\" TypeName=\"A &amp; &lt;B&gt;\" FileType=\"Pack\" "
                      "Speed=\"120\" Select=\"0\">"))
        << text.toStdString();
    PlaybackBackgroundType played;
    ASSERT_TRUE(ReadPlaybackBackgroundType(libraryPath(), key, played));
    EXPECT_EQ(played.counts, 2);
    EXPECT_EQ(played.paths, QStringList({"/a&b.png", "/c<d.png"}));
}

TEST_F(BackgroundLibraryFile, SelectingMarksOneTypeAndChangingItClearsTheMark)
{
    ASSERT_TRUE(writeFile(libraryPath(),
                          library(multiFrame("Type001") + multiFrame("Type002"), programFolder())));
    ASSERT_TRUE(SelectBackgroundType(libraryPath(), QStringLiteral("Type001")));
    ASSERT_TRUE(SelectBackgroundType(libraryPath(), QStringLiteral("Type002")));
    EXPECT_EQ(attribute(libraryPath(), "Type001", u"Select"), QStringLiteral("0"));
    EXPECT_EQ(attribute(libraryPath(), "Type002", u"Select"), QStringLiteral("1"));

    ASSERT_TRUE(ChangeBackgroundType(libraryPath(), QStringLiteral("Type002"),
                                     {QStringLiteral("Two"),
                                      kBackgroundPack,
                                      7,
                                      {QStringLiteral("/x.png"), QStringLiteral("/y.png")}}));
    EXPECT_EQ(attribute(libraryPath(), "Type002", u"Select"), QStringLiteral("0"));
    const std::vector<ListedBackgroundType> types = list(libraryPath(), programFolder());
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[1].kind, kBackgroundPack);
    EXPECT_EQ(types[1].name, QStringLiteral("Two"));
    EXPECT_EQ(types[1].speed, 7);
    EXPECT_EQ(types[1].paths, QStringList({"/x.png", "/y.png"}));
}

TEST_F(BackgroundLibraryFile, ChangingWithoutPathsEmptiesAPackAndLeavesAMovie)
{
    ASSERT_TRUE(writeFile(libraryPath(),
                          library(multiFrame("Type001") + multiFrame("Type002"), programFolder())));
    ASSERT_TRUE(ChangeBackgroundType(libraryPath(), QStringLiteral("Type001"),
                                     {QStringLiteral("Empty"), kBackgroundPack, 5, {}}));
    EXPECT_EQ(attribute(libraryPath(), "Type001", u"Counts"), QStringLiteral("0"));
    EXPECT_EQ(list(libraryPath(), programFolder()).size(), 1u); // an empty pack is not listed

    const QByteArray before = readFile(libraryPath());
    EXPECT_FALSE(ChangeBackgroundType(libraryPath(), QStringLiteral("Type002"),
                                      {QStringLiteral("Gone"), kBackgroundSwf, 5, {QString()}}));
    EXPECT_EQ(readFile(libraryPath()), before);

    // A key that is not in the library is added.
    ASSERT_TRUE(ChangeBackgroundType(
        libraryPath(), QStringLiteral("Type007"),
        {QStringLiteral("Seven"), kBackgroundSwf, 5, {QStringLiteral("/7.swf")}}));
    EXPECT_EQ(keys(libraryPath()).last(), QStringLiteral("Type007"));
}

TEST_F(BackgroundLibraryFile, ListingSkipsWhatIsNoTypeAndHoldsSpeedsToTheirRange)
{
    const QByteArray types = multiFrame("Type001", "0") + multiFrame("Type002", "1000") +
                             multiFrame("Type003", "fast") + multiFrame("Type004", "999") +
                             multiFrame("Type005", "5", "Picture") +
                             "<Type006 Counts=\"0\" FileType=\"Pack\" Speed=\"5\"/>\r\n"
                             "<Type007 FileType=\"SWF\" Speed=\"5\">.\\m\\a.swf</Type007>\r\n"
                             "<Type008 FileType=\"Swf\" Speed=\"5\"></Type008>\r\n";
    ASSERT_TRUE(writeFile(libraryPath(), library(types, programFolder())));
    const std::vector<ListedBackgroundType> listed = list(libraryPath(), QStringLiteral("/prog"));
    QStringList seen;
    for (const ListedBackgroundType& type : listed)
        seen.append(type.key + ":" + QString::number(type.speed));
    EXPECT_EQ(seen,
              QStringList({"Type001:1", "Type002:1", "Type003:1", "Type004:999", "Type007:5"}));
    EXPECT_EQ(listed.back().paths, QStringList{QStringLiteral("/prog/m/a.swf")});
}

TEST_F(BackgroundLibraryFile, PlaybackFallsBackToTheFirstDefaultTypeAndCyclesAPack)
{
    EnsureBackgroundLibrary(m_places);
    ASSERT_TRUE(RemoveBackgroundType(libraryPath(), QStringLiteral("Type900")));
    EXPECT_EQ(keys(libraryPath()), QStringList({"Type000", "Type901", "Config"}));
    PlaybackBackgroundType played;
    ASSERT_TRUE(ReadPlaybackBackgroundType(libraryPath(), QStringLiteral("Type900"), played));
    EXPECT_EQ(played.key, QStringLiteral("Type000"));
    EXPECT_EQ(played.kind, kBackgroundPack);
    const QString first = programFolder() + "/Background/stars/0.png";
    const QString second = programFolder() + "/Background/stars/1.png";
    EXPECT_EQ(QStringList({played.pathOfFrame(0), played.pathOfFrame(1), played.pathOfFrame(2)}),
              QStringList({first, second, first}));

    // A hostile count costs nothing: missing pictures are empty paths.
    ASSERT_TRUE(writeFile(libraryPath(),
                          library("<Type000 Counts=\"2147483647\" FileType=\"Pack\" Speed=\"5000\">"
                                  "<Index_1>/one.png</Index_1><Index_01>/no.png</Index_01>"
                                  "</Type000>",
                                  programFolder())));
    ASSERT_TRUE(ReadPlaybackBackgroundType(libraryPath(), QStringLiteral("Type000"), played));
    EXPECT_EQ(played.speed, 999);
    EXPECT_EQ(played.pathOfFrame(1), QStringLiteral("/one.png"));
    EXPECT_TRUE(played.pathOfFrame(0).isEmpty());
    EXPECT_TRUE(played.pathOfFrame(12345).isEmpty());
}

TEST_F(BackgroundLibraryFile, AnEditThatCannotLoadOrWriteLeavesTheFileAsItWas)
{
    const BackgroundTypeInput type{
        QStringLiteral("名字"), kBackgroundSwf, 5, {QStringLiteral("/a.swf")}};
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* key;
    };
    const Case cases[] = {
        {"broken", "<BackgroundType><Type001></BackgroundType>", "BackgroundLibraryUnreadable"},
        {"another root", "<Project><Type001/></Project>", "BackgroundLibraryUnreadable"},
        // The name cannot be written in the file's own encoding.
        {"narrow encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<BackgroundType>"
         "<Type001 FileType=\"Swf\" Speed=\"5\">/b.swf</Type001></BackgroundType>\r\n",
         "BackgroundLibraryNotSaved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(libraryPath(), c.bytes));
        EXPECT_EQ(AddBackgroundType(libraryPath(), type).errorKey, QLatin1String(c.key));
        EXPECT_EQ(ChangeBackgroundType(libraryPath(), "Type001", type).errorKey,
                  QLatin1String(c.key));
        EXPECT_EQ(readFile(libraryPath()), c.bytes);
        const QStringList files = QDir(QFileInfo(libraryPath()).path()).entryList(QDir::Files);
        EXPECT_EQ(files, QStringList{QStringLiteral("Background.xml")}); // no temporary left
    }
    ASSERT_TRUE(QFile::remove(libraryPath()));
    EXPECT_EQ(SelectBackgroundType(libraryPath(), "Type001").errorKey,
              QStringLiteral("BackgroundLibraryUnreadable"));
    EXPECT_EQ(RemoveBackgroundType(libraryPath(), "Type001").errorKey,
              QStringLiteral("BackgroundLibraryUnreadable"));
    EXPECT_FALSE(QFile::exists(libraryPath()));
}

TEST_F(BackgroundLibraryFile, AddingRefusesATypeWithoutPicturesOrOfAnUnknownKind)
{
    const QByteArray bytes = library({}, programFolder());
    ASSERT_TRUE(writeFile(libraryPath(), bytes));
    EXPECT_EQ(
        AddBackgroundType(libraryPath(), {QStringLiteral("n"), kBackgroundPack, 5, {QString()}})
            .errorKey,
        QStringLiteral("BackgroundTypeNoPicture"));
    EXPECT_EQ(AddBackgroundType(libraryPath(), {QStringLiteral("n"), 4, 5, {QStringLiteral("/a")}})
                  .errorKey,
              QStringLiteral("BackgroundTypeKindUnknown"));
    EXPECT_EQ(readFile(libraryPath()), bytes);
}

// A picture or movie that is there but that no reader would take is refused, writing nothing; one
// that is missing is stored as it is.
TEST_F(BackgroundLibraryFile, AddingOrChangingRefusesAFileNoReaderWouldTake)
{
    const QByteArray bytes = library(multiFrame("Type001"), programFolder());
    ASSERT_TRUE(writeFile(libraryPath(), bytes));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
    struct Case
    {
        const char* what;
        int kind;
        QString path;
        const char* key;
    };
    const Case cases[] = {
        {"a device", kBackgroundPack, QStringLiteral("/dev/zero"), "FileNotRegular"},
        {"a pipe among pictures", kBackgroundPack, path("pipe.png"), "FileNotRegular"},
        {"a folder", kBackgroundMultiFrame, m_dir.path(), "FileNotRegular"},
        {"a device as a movie", kBackgroundSwf, QStringLiteral("/dev/zero"), "FileNotRegular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BackgroundTypeInput type{
            QStringLiteral("n"), c.kind, 5, {QStringLiteral("/missing/a.png"), c.path}};
        const BackgroundLibraryResult added = AddBackgroundType(libraryPath(), type);
        EXPECT_EQ(added.errorKey, QLatin1String(c.key));
        EXPECT_EQ(added.detail, c.path);
        EXPECT_EQ(ChangeBackgroundType(libraryPath(), "Type001", type).errorKey,
                  QLatin1String(c.key));
        EXPECT_EQ(readFile(libraryPath()), bytes);
    }
    QString key;
    EXPECT_TRUE(AddBackgroundType(
        libraryPath(),
        {QStringLiteral("n"), kBackgroundPack, 5, {QStringLiteral("/missing/a.png")}}, &key));
    EXPECT_EQ(key, QStringLiteral("Type002"));
}

TEST(BackgroundLibraryPath, OnlyProgramFolderPathsAreResolved)
{
    EXPECT_EQ(ResolveBackgroundPath(QStringLiteral(".\\a\\b.png"), "/p"),
              QStringLiteral("/p/a/b.png"));
    EXPECT_EQ(ResolveBackgroundPath(QStringLiteral("./a\\b.png"), "/p"),
              QStringLiteral("/p/a/b.png"));
    EXPECT_EQ(ResolveBackgroundPath(QStringLiteral("..\\a.png"), "/p"),
              QStringLiteral("..\\a.png"));
    EXPECT_EQ(ResolveBackgroundPath(QStringLiteral("/x/.\\a.png"), "/p"),
              QStringLiteral("/x/.\\a.png"));
}

TEST(ShippedBackgroundLibrary, EveryDefaultTypeIsAnimatedByPicturesThatLoad)
{
    const QString programFolder = QStringLiteral(LUMEXA_BUILD_DIR "/share/lumexa");
    std::vector<ListedBackgroundType> types;
    ASSERT_TRUE(
        ListBackgroundTypes(programFolder + "/BackgroundDefault.dat", programFolder, types));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front().key, QString::fromUtf16(kFallbackBackgroundType));
    for (const ListedBackgroundType& type : types) {
        SCOPED_TRACE(type.key.toStdString());
        EXPECT_TRUE(type.nameIsLanguageKey);
        for (const QString& path : type.paths) {
            // Pack paths are listed as they stand: the default library's are resolved here.
            QImageReader reader(ResolveBackgroundPath(path, programFolder));
            EXPECT_FALSE(reader.read().isNull()) << qPrintable(path);
            if (type.kind == kBackgroundMultiFrame) {
                EXPECT_GT(reader.imageCount(), 1);
            }
        }
        if (type.kind == kBackgroundPack) {
            EXPECT_GT(type.paths.size(), 1);
        }
    }
}

TEST(BackgroundLibraryTable, TheBuiltLibraryOffersItsSettingsEntry)
{
    PluginLibrary library;
    ASSERT_TRUE(library.load(QStringLiteral(LUMEXA_LIB_DIR "/lumexa"),
                             QString::fromLatin1(kBackgroundLibraryFileName),
                             kBackgroundLibraryEntry))
        << library.errorString().toStdString();
    const BackgroundFunctions* table = library.functions<BackgroundFunctions>();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->OpenSettings, nullptr);
}

} // namespace
