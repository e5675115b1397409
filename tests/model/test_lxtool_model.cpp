#include "tests/support/test_support.h"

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

} // namespace
