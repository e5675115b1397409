// `lxtool bg-library`, run as a user would, checked against a reference of the library written
// here with Qt's own XML stream reader: the keys a sequence of edits gives, their order, the
// attributes and pictures in the file, and the listing.

#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ostream>

using testsupport::readFile;
using testsupport::runLxtool;
using testsupport::writeFile;

namespace {

// One type element as the file holds it.
struct ReferenceType
{
    QString key;
    int kind = 0;
    QString speed;
    QString name;
    QString select;
    QStringList paths; // Index_0, Index_1, ... of a pack; the element text otherwise
    bool operator==(const ReferenceType&) const = default;
};

void PrintTo(const ReferenceType& type, std::ostream* out)
{
    *out << qPrintable(
        QStringList({type.key, QString::number(type.kind), type.speed, type.name, type.select})
            .join(u' ') +
        u" [" + type.paths.join(u' ') + u']');
}

// The library as the reference keeps it: the root's children in order, Config among them.
class ReferenceLibrary
{
public:
    QString add(const QString& name, int kind, const QString& speed, const QStringList& paths)
    {
        // Keys Type001, Type002, ... are looked for each after the one before; the new type
        // follows the last one found, or ends the list without Type001.
        qsizetype at = -1;
        int n = 1;
        for (;; ++n) {
            const auto found =
                std::find_if(m_types.begin() + (at + 1), m_types.end(),
                             [&](const ReferenceType& t) { return t.key == key(n); });
            if (found == m_types.end())
                break;
            at = found - m_types.begin();
        }
        while (contains(key(n)))
            ++n;
        QStringList kept = paths;
        kept.removeAll(QString());
        const ReferenceType type{
            key(n), kind, speed, name, QStringLiteral("0"), kind == 1 ? kept : kept.mid(0, 1)};
        m_types.insert(at < 0 ? m_types.size() : at + 1, type);
        return type.key;
    }
    void change(const QString& key, const QString& name, int kind, const QString& speed,
                const QStringList& paths)
    {
        QStringList kept = paths;
        kept.removeAll(QString());
        if (kind != 1 && kept.isEmpty())
            return;
        if (!contains(key))
            m_types.append(ReferenceType{key, kind, speed, name, QStringLiteral("0"), {}});
        ReferenceType& type = *find(key);
        type = ReferenceType{
            key, kind, speed, name, QStringLiteral("0"), kind == 1 ? kept : kept.mid(0, 1)};
    }
    void select(const QString& key)
    {
        for (ReferenceType& type : m_types)
            type.select = type.key == key ? QStringLiteral("1") : QStringLiteral("0");
    }
    void remove(const QString& key)
    {
        if (contains(key))
            m_types.erase(find(key));
    }
    // KEY KIND SPEED NAME PATH..., tab-separated, for the types the dialog lists.
    QStringList listing() const
    {
        QStringList lines;
        for (const ReferenceType& type : m_types) {
            if (type.kind == 0 || type.paths.isEmpty())
                continue;
            const int speed = type.speed.toInt();
            lines.append(
                QStringList({type.key, QString::number(type.kind),
                             QString::number(speed < 1 || speed > 999 ? 1 : speed), type.name})
                    .join(u'\t') +
                u'\t' + type.paths.join(u'\t'));
        }
        return lines;
    }
    void append(const ReferenceType& type) { m_types.append(type); }
    const QList<ReferenceType>& types() const { return m_types; }

private:
    static QString key(int n) { return QStringLiteral("Type%1").arg(n, 3, 10, QLatin1Char('0')); }
    bool contains(const QString& key) const { return find(key) != m_types.end(); }
    QList<ReferenceType>::const_iterator find(const QString& key) const
    {
        return std::find_if(m_types.begin(), m_types.end(),
                            [&](const ReferenceType& t) { return t.key == key; });
    }
    QList<ReferenceType>::iterator find(const QString& key)
    {
        return std::find_if(m_types.begin(), m_types.end(),
                            [&](const ReferenceType& t) { return t.key == key; });
    }

    QList<ReferenceType> m_types;
};

int kindOf(QStringView word)
{
    const QStringList words{QStringLiteral("pack"), QStringLiteral("multiframe"),
                            QStringLiteral("swf")};
    return int(words.indexOf(word.toString().toLower())) + 1;
}

// The root's children of a library file, read without the system's own XML code.
QList<ReferenceType> readTypes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<ReferenceType> types;
    xml.readNextStartElement(); // the root
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = xml.attributes();
        ReferenceType type{xml.name().toString(),
                           kindOf(attributes.value(QLatin1String("FileType"))),
                           attributes.value(QLatin1String("Speed")).toString(),
                           attributes.value(QLatin1String("TypeName")).toString(),
                           attributes.value(QLatin1String("Select")).toString(),
                           {}};
        if (type.kind == 1) {
            int n = 0;
            while (xml.readNextStartElement()) {
                EXPECT_EQ(xml.name().toString(), QStringLiteral("Index_%1").arg(n++));
                type.paths.append(xml.readElementText());
            }
            EXPECT_EQ(attributes.value(QLatin1String("Counts")).toString(), QString::number(n))
                << qPrintable(type.key);
        } else {
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (!text.isEmpty())
                type.paths.append(text);
        }
        types.append(type);
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return types;
}

class BgLibraryTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("library.xml"));
    }

    // Runs `bg-library ACTION FILE ARGS...`; expects it to succeed.
    QStringList run(const QString& action, const QStringList& arguments = {})
    {
        const testsupport::ToolRun result =
            runLxtool(QStringList{QStringLiteral("bg-library"), action, m_file} + arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return result.lines();
    }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(BgLibraryTool, EditsAgreeWithTheReference)
{
    ReferenceLibrary reference;
    ASSERT_TRUE(writeFile(m_file,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BackgroundType>\r\n"
                          "<Type000 Counts=\"1\" TypeName=\"Base\" FileType=\"Swf\" "
                          "Speed=\"1000\" Select=\"0\">/base.swf</Type000>\r\n"
                          "<Type002 Counts=\"1\" TypeName=\"Two\" FileType=\"MultiFrame\" "
                          "Speed=\"20\" Select=\"0\">/two.gif</Type002>\r\n"
                          "<Config SystemDir=\"/nowhere\"/>\r\n</BackgroundType>\r\n"));
    reference.append({"Type000", 3, "1000", "Base", "0", {"/base.swf"}});
    reference.append({"Type002", 2, "20", "Two", "0", {"/two.gif"}});
    reference.append({"Config", 0, {}, {}, {}, {}});

    const QStringList pack{"/a b.png", "", "/c&d.png"};
    EXPECT_EQ(run("add", QStringList{"Pack one", "1", "50"} + pack),
              QStringList{reference.add("Pack one", 1, "50", pack)});
    EXPECT_EQ(run("add", {"Movie", "3", "0", "/m.swf"}),
              QStringList{reference.add("Movie", 3, "0", {"/m.swf"})});
    EXPECT_EQ(run("add", {"Frames", "2", "30", "/f.gif", "/ignored.gif"}),
              QStringList{reference.add("Frames", 2, "30", {"/f.gif", "/ignored.gif"})});
    run("select", {"Type002"});
    reference.select("Type002");
    run("change", {"Type002", "Two again", "1", "7", "/x.png", "/y.png"});
    reference.change("Type002", "Two again", 1, "7", {"/x.png", "/y.png"});
    run("change", {"Type001", "Emptied", "1", "9"});
    reference.change("Type001", "Emptied", 1, "9", {});
    run("select", {"Type003"});
    reference.select("Type003");
    run("remove", {"Type000"});
    reference.remove("Type000");
    EXPECT_EQ(run("add", {"Last", "3", "5", "/l.swf"}),
              QStringList{reference.add("Last", 3, "5", {"/l.swf"})});

    EXPECT_EQ(readTypes(m_file), reference.types());
    EXPECT_EQ(run("list"), reference.listing());
}

TEST_F(BgLibraryTool, ALibraryThatCannotBeLoadedIsReportedAndLeftAlone)
{
    const QByteArray broken = "<BackgroundType><Type001>";
    ASSERT_TRUE(writeFile(m_file, broken));
    const QList<QStringList> edits = {
        {"add", m_file, "n", "1", "5", "/a.png"},
        {"change", m_file, "Type001", "n", "2", "5", "/a.gif"},
        {"select", m_file, "Type001"},
        {"remove", m_file, "Type001"},
        {"list", m_file},
    };
    for (const QStringList& edit : edits) {
        SCOPED_TRACE(edit.first().toStdString());
        const testsupport::ToolRun result = runLxtool(QStringList{"bg-library"} + edit);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(
            result.err.contains("[BackgroundLibraryUnreadable] The background library cannot"))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(readFile(m_file), broken);
    }
    // Wrong kinds and speeds are usage errors.
    EXPECT_EQ(runLxtool({"bg-library", "add", m_file, "n", "4", "5", "/a"}).exitCode, 2);
    EXPECT_EQ(runLxtool({"bg-library", "add", m_file, "n", "1", "fast", "/a"}).exitCode, 2);
}

// The message is the library dialog's for the same change.
TEST_F(BgLibraryTool, ChangingAOneFileTypeToNoFileIsRefusedAndLeavesTheLibrary)
{
    ASSERT_TRUE(writeFile(m_file, "<BackgroundType><Type001 Counts=\"1\" TypeName=\"a\" "
                                  "FileType=\"MultiFrame\" Speed=\"5\" Select=\"0\">/a.gif"
                                  "</Type001></BackgroundType>"));
    const QByteArray before = readFile(m_file);
    for (const QStringList& kindAndPaths :
         {QStringList{"2"}, QStringList{"3"}, QStringList{"2", ""}, QStringList{"3", "", ""}}) {
        SCOPED_TRACE(kindAndPaths.join(u',').toStdString());
        const QStringList arguments =
            QStringList{"bg-library", "change", m_file, "Type001", "n", kindAndPaths.first(), "5"} +
            kindAndPaths.mid(1);
        const testsupport::ToolRun result = runLxtool(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("[BackgroundTypeNoPicture] A background type needs at "
                                        "least one picture or movie file."))
            << result.err.toStdString();
        EXPECT_EQ(readFile(m_file), before);
    }
}

TEST_F(BgLibraryTool, EnsureAndCheckPrintTheUsersLibrary)
{
    // The test's own data folder stands for the user's.
    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    const QString userLibrary = data + QStringLiteral("/Lumexa/ProjFile/Background.xml");
    QDir().mkpath(data + QStringLiteral("/Lumexa"));

    const testsupport::ToolRun ensured = runLxtool({"bg-library", "ensure"});
    EXPECT_EQ(ensured.exitCode, 0) << ensured.err.toStdString();
    EXPECT_EQ(ensured.lines(), QStringList{userLibrary});
    const QList<ReferenceType> types = readTypes(userLibrary);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first().key, QStringLiteral("Type000"));
    EXPECT_EQ(types.last().key, QStringLiteral("Config"));
    for (const ReferenceType& type : types) {
        for (const QString& path : type.paths)
            EXPECT_TRUE(QFile::exists(path)) << qPrintable(type.key + ": " + path);
    }

    ASSERT_TRUE(
        writeFile(m_file, "<BackgroundType><Config SystemDir=\"/moved\"/></BackgroundType>"));
    const testsupport::ToolRun checked = runLxtool({"bg-library", "check", m_file});
    EXPECT_EQ(checked.lines(), QStringList{userLibrary});
    // The rejected library is backed up beside the user's library, never beside itself.
    EXPECT_FALSE(QFile::exists(m_file + ".old"));
    EXPECT_TRUE(
        QFile::exists(QFileInfo(userLibrary)
                          .dir()
                          .filePath(QFileInfo(m_file).fileName() + QStringLiteral(".old"))));
    EXPECT_EQ(runLxtool({"bg-library", "check", userLibrary}).lines(), QStringList{userLibrary});
    qputenv("XDG_DATA_HOME", previousData);
}

} // namespace
