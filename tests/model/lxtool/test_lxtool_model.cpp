#include "tests/support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::runLxtool;

TEST(LxtoolModel, CardPrintsTheModelRowOfAType)
{
    EXPECT_EQ(runLxtool({"card-name", "22"}).lines(), QStringList{"Tarnis-119"});
    EXPECT_EQ(runLxtool({"card-name", "9"}).exitCode, 1);
    for (const QStringList& wrong :
         {QStringList{"card-name", "2x"}, QStringList{"card"}, QStringList{"card", "1", "2"}})
        EXPECT_EQ(runLxtool(wrong).exitCode, 2) << wrong.join(' ').toStdString();

    const testsupport::ToolRun row = runLxtool({"card", "40"});
    EXPECT_EQ(row.exitCode, 0);
    EXPECT_EQ(row.lines(),
              (QStringList{"name Tarnis-138", "type 40", "max-pixels 8388608", "range1 512*16384",
                           "range2 512*8192", "max-width 16384", "max-height 1024", "max-areas 8",
                           "media-flags 7", "second-byte 3", "picture Tarnis_138.jpg", "smart 1"}));
    // No row: the first row stands in, and the tool says so.
    const testsupport::ToolRun missing = runLxtool({"card", "25"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.lines().value(0), QStringLiteral("name Tarnis-101"));
}

TEST(LxtoolModel, TextPrintsTheTextOfAKeyInTheLanguageAsked)
{
    using Lines = QStringList;
    EXPECT_EQ(runLxtool({"text", "Cancel", "--language", "english"}).lines(), Lines{"Cancel"});
    const testsupport::ToolRun chinese =
        runLxtool({"text", "Cancel", "--language", QStringLiteral(u"简体中文")});
    EXPECT_EQ(QString::fromUtf8(chinese.out), QStringLiteral(u"取消\n"));

    const testsupport::ToolRun missing = runLxtool({"text", "NoSuchKey", "--language", "English"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.lines(), Lines{"NoSuchKey"});
    EXPECT_EQ(runLxtool({"text", "OK", "--language", "Klingon"}).exitCode, 1);
    EXPECT_EQ(runLxtool({"text"}).exitCode, 2);
}

// The settings file of a first start follows the user's interface language.
TEST(LxtoolModel, SettingsDefaultsNameTheInterfaceLanguage)
{
    QTemporaryDir folder;
    struct Case
    {
        const char* language;
        const char16_t* name;
    };
    const Case cases[] = {{"es_ES", u"Español"}, {"zh_CN", u"简体中文"}, {"C", u"English"}};
    // The tool inherits these: the interface language is the first of LANGUAGE, LC_ALL,
    // LC_MESSAGES and LANG that is set.
    testsupport::ScopedEnvironment all("LC_ALL", "");
    testsupport::ScopedEnvironment messages("LC_MESSAGES", "");
    testsupport::ScopedEnvironment lang("LANG", "C");
    for (const Case& c : cases) {
        testsupport::ScopedEnvironment language("LANGUAGE", c.language);
        const QString path = folder.filePath(QLatin1String(c.language) + u".xml");
        ASSERT_EQ(runLxtool({"settings-defaults", path}).exitCode, 0) << c.language;
        const QString file = QString::fromUtf8(testsupport::readFile(path));
        EXPECT_TRUE(
            file.startsWith(u"<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n<root>\r\n"));
        EXPECT_TRUE(
            file.contains(u"<strLanguageName>" + QStringView(c.name) + u"</strLanguageName>\r\n"))
            << c.language;
    }
    EXPECT_EQ(runLxtool({"settings-defaults", folder.filePath("missing/settings.xml")}).exitCode,
              1);
}

// Where a command expects a file or folder, an option is refused before anything is written;
// asked for help, a command prints its usage.
TEST(LxtoolModel, OptionsWhereAPathIsExpectedWriteNothing)
{
    const QString project = testsupport::dataFile("images/no-plugins.lx3");
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* message; // on standard error, or on standard output for exit code 0
    };
    const Case cases[] = {
        {{"project-new", "--help"}, 0, "usage: lxtool project-new OUT.lx3 [--programs N]"},
        {{"project-new", "-x"}, 2, "unknown option -x where OUT.lx3 is expected"},
        {{"project-new", "--programs"}, 2, "missing value: --programs N"},
        {{"project-resave", project, "--force"}, 2, "unknown option --force where OUT is"},
        {{"screen-preview", project, "-"}, 2, "unknown option - where OUT.png is"},
        {{"image", project, "-o", "--help"}, 2, "unknown option --help where OUT is"},
        {{"settings-defaults", "--verbose"}, 2, "unknown option --verbose where OUT is"},
        {{"xml-roundtrip", project, "-v"}, 2, "unknown option -v where OUT is"},
        {{"series", "-i", "--dialect", "3"}, 2, "unknown option -i where IMAGE is"},
        {{"tree-dump", "-h"}, 0, "usage: lxtool tree-dump FILE"},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        QTemporaryDir folder;
        const testsupport::ToolRun run = runLxtool(c.arguments, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        const QByteArray& report = c.exitCode == 0 ? run.out : run.err;
        EXPECT_TRUE(report.contains(c.message)) << what << ": " << report.toStdString();
        if (c.exitCode != 0) {
            const QByteArray usage = "usage: lxtool " + c.arguments[0].toLatin1();
            EXPECT_TRUE(run.err.contains(usage)) << what;
        }
        const QStringList written =
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_TRUE(written.isEmpty()) << what << " wrote " << written.join(' ').toStdString();
    }
}

} // namespace
