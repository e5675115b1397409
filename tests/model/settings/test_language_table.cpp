#include "model/settings/language_id.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QStringConverter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

void PrintTo(const LanguageTextEntry& entry, std::ostream* out)
{
    *out << '{' << entry.key.toStdString() << ", " << entry.id.toStdString() << ", "
         << entry.text.toStdString() << '}';
}

namespace {

using testsupport::writeFile;

// Entries with and without ids, a key twice, nested elements, and elements that give no entry.
const char kTestishFile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Language name="Testish">
<Section module="shell">
<Text key="Hello">Hello there</Text>
<Text key="Hello">Second hello</Text>
<Text key="ScanMode" id="0">1/16</Text>
<Text key="ScanMode">Scan mode</Text>
<Text key="ScanMode" id="1">1/8</Text>
<Text key="OnlyListed" id="0">zero</Text>
<Text key="EmptyId" id="">never</Text>
<Text key="Blank"></Text>
<Text>no key</Text>
<Group key="Outer"><Text key="Inner">inner text</Text></Group>
<Text key="Escaped">a &amp; b &lt;c&gt;</Text>
</Section>
</Language>
)";

class LanguageTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeFile(path(u"Testish.dll"), kTestishFile));
    }
    QString path(QStringView name) const { return folder.filePath(name.toString()); }

    QTemporaryDir folder;
    CLanguageTable table;
};

TEST_F(LanguageTableTest, LoadsTheEntriesOfAFileInFileOrder)
{
    table.ScanLanguageFolder(folder.path());
    // The stored name is "Testish"; the name asked for may differ in case.
    EXPECT_EQ(table.LoadLanguage(QStringLiteral("TESTISH")), path(u"Testish.dll"));
    EXPECT_EQ(table.currentFile(), path(u"Testish.dll"));

    const QList<LanguageTextEntry> expected = {
        {"Hello", "", "Hello there"},  {"Hello", "", "Second hello"}, {"ScanMode", "0", "1/16"},
        {"ScanMode", "", "Scan mode"}, {"ScanMode", "1", "1/8"},      {"OnlyListed", "0", "zero"},
        {"Inner", "", "inner text"},   {"Escaped", "", "a & b <c>"},
    };
    EXPECT_EQ(table.entries(), expected);

    struct Case
    {
        const char16_t* key;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"Hello", u"Hello there"}, // the first of two
        {u"ScanMode", u"Scan mode"},
        {u"OnlyListed", u"OnlyListed"}, // only with ids: the key itself
        {u"EmptyId", u"EmptyId"},
        {u"hello", u"hello"}, // keys are compared exactly
        {u"Missing", u"Missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.GetText(c.key), QStringView(c.text))
            << QStringView(c.key).toString().toStdString();

    const QList<LanguageTextEntry> scanModes = {
        {"ScanMode", "0", "1/16"}, {"ScanMode", "", "Scan mode"}, {"ScanMode", "1", "1/8"}};
    EXPECT_EQ(table.GetTextList(u"ScanMode"), scanModes);
    EXPECT_TRUE(table.GetTextList(u"Missing").isEmpty());
}

TEST_F(LanguageTableTest, ScanSortsByFileNameAndSkipsFilesWithoutAName)
{
    const QStringConverter::Encoding utf16 = QStringConverter::Utf16LE;
    auto encoder = QStringEncoder(utf16, QStringConverter::Flag::WriteBom);
    const QByteArray utf16File =
        encoder(QStringLiteral(u"<L name=\"简体中文\"><T key=\"OK\">确定</T></L>"));

    ASSERT_TRUE(writeFile(path(u"b.dll"), R"(<L name="Beta"/>)"));
    ASSERT_TRUE(writeFile(path(u"a.dll"), R"(<L name="Alpha"/>)"));
    // No attribute anywhere: no name, no id.
    ASSERT_TRUE(writeFile(path(u"c.dll"), "<L><T>text</T></L>"));
    // Named down the chain of first children; the second child's attribute never names a file.
    ASSERT_TRUE(writeFile(path(u"d.DLL"), R"(<L><S><T name="Delta"/></S><U name="Wrong"/></L>)"));
    ASSERT_TRUE(writeFile(path(u"e.dll"), R"(<L><S/><U name="Wrong"/></L>)"));
    ASSERT_TRUE(writeFile(path(u"f.dll"), utf16File));
    ASSERT_TRUE(writeFile(path(u"notes.txt"), R"(<L name="Text"/>)"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.dll")));
    ASSERT_TRUE(QFile::remove(path(u"Testish.dll")));

    EXPECT_EQ(ReadLanguageName(path(u"e.dll")), QString());
    EXPECT_EQ(ReadLanguageName(path(u"missing.dll")), QString());

    // A second scan starts afresh: the ids do not move on.
    table.ScanLanguageFolder(folder.path());
    table.ScanLanguageFolder(folder.path());
    struct Expected
    {
        const char16_t* file;
        qint32 id;
        const char16_t* name;
    };
    const Expected expected[] = {
        {u"a.dll", 40000, u"Alpha"},
        {u"b.dll", 40001, u"Beta"},
        {u"d.DLL", 40002, u"Delta"},
        {u"f.dll", 40003, u"简体中文"},
    };
    ASSERT_EQ(table.languages().size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const LanguageFileEntry& language = table.languages()[qsizetype(i)];
        EXPECT_EQ(language.path, path(expected[i].file));
        EXPECT_EQ(language.id, expected[i].id);
        EXPECT_EQ(language.name, QStringView(expected[i].name));
    }

    EXPECT_EQ(table.FindPath(QStringLiteral("beta")), path(u"b.dll"));
    EXPECT_EQ(table.FindPath(QStringLiteral("Wrong")), QString());
    EXPECT_EQ(table.FindById(40002), path(u"d.DLL"));
    EXPECT_EQ(table.FindById(40004), QString());
    EXPECT_EQ(table.LoadLanguage(QStringLiteral(u"简体中文")), path(u"f.dll"));
    EXPECT_EQ(table.GetText(u"OK"), QStringLiteral(u"确定"));
}

TEST_F(LanguageTableTest, LoadByIdNamesTheLanguageInTheSettingsAndEveryLoadSignals)
{
    table.ScanLanguageFolder(folder.path());
    int changes = 0;
    QObject::connect(&table, &CLanguageTable::languageChanged, [&] { ++changes; });

    SystemSettings settings;
    settings.languageName = QStringLiteral("English");
    EXPECT_EQ(table.LoadLanguageById(CLanguageTable::kFirstLanguageId, settings),
              path(u"Testish.dll"));
    EXPECT_EQ(settings.languageName, QStringLiteral("Testish"));
    EXPECT_EQ(table.GetText(u"Hello"), QStringLiteral("Hello there"));
    EXPECT_EQ(changes, 1);

    // An unknown id loads nothing: the table is empty and gives the keys.
    EXPECT_EQ(table.LoadLanguageById(CLanguageTable::kFirstLanguageId + 1, settings), QString());
    EXPECT_EQ(settings.languageName, QStringLiteral("Testish"));
    EXPECT_TRUE(table.entries().isEmpty());
    EXPECT_TRUE(table.currentFile().isEmpty());
    EXPECT_EQ(table.GetText(u"Hello"), QStringLiteral("Hello"));
    EXPECT_EQ(changes, 2);
}

TEST_F(LanguageTableTest, AFileBrokenAfterTheScanLoadsNothing)
{
    table.ScanLanguageFolder(folder.path());
    ASSERT_FALSE(table.LoadLanguage(QStringLiteral("Testish")).isEmpty());
    ASSERT_TRUE(writeFile(path(u"Testish.dll"),
                          R"(<Language name="Testish"><Text key="Hello">Hi</Language>)"));

    EXPECT_EQ(table.LoadLanguage(QStringLiteral("Testish")), QString());
    EXPECT_TRUE(table.entries().isEmpty());
    EXPECT_TRUE(table.currentFile().isEmpty());
    EXPECT_EQ(table.GetText(u"Hello"), QStringLiteral("Hello"));

    table.Clear();
    EXPECT_TRUE(table.languages().isEmpty());
}

TEST(LanguageId, TheInterfaceLocaleSelectsALanguageName)
{
    struct Case
    {
        const char* locale;
        int languageId;
        const char16_t* name;
    };
    const Case cases[] = {
        {"es_ES", 3082, u"Español"},  {"es_MX", 2058, u"Español"},
        {"es_US", 21514, u"Español"}, {"en_US", 1033, u"English"},
        {"en_GB", 1033, u"English"},  {"C", 1033, u"English"},
        {"zh_CN", 2052, u"简体中文"}, {"zh_SG", 4100, u"简体中文"},
        {"zh_TW", 1028, u"繁體中文"}, {"zh_HK", 3076, u"繁體中文"},
        {"de_AT", 3079, u"Deutsch"},  {"fr_CA", 3084, u"Française"},
        {"ru_RU", 1049, u"Русский"},  {"mn_MN", 1104, u"Монгол"},
        {"fa_IR", 1065, u"یرانی"},    {"it_IT", kUnknownLanguageId, u"English"},
    };
    for (const Case& c : cases) {
        const int languageId = languageIdForLocale(QLocale(QLatin1String(c.locale)));
        EXPECT_EQ(languageId, c.languageId) << c.locale;
        EXPECT_EQ(languageNameForLanguageId(languageId), QStringView(c.name)) << c.locale;
    }
    EXPECT_EQ(languageNameForLanguageId(1034), QStringLiteral(u"Español"));
    EXPECT_EQ(languageNameForLanguageId(2128), QStringLiteral(u"Монгол"));
    EXPECT_EQ(languageNameForLanguageId(0), QStringLiteral("English"));
}

TEST(LanguageStartup, FallsBackToTheInterfaceLanguageWhenTheSettingsNameNoFile)
{
    CLanguageTable table;
    SystemSettings settings;
    settings.languageName = QStringLiteral(u"简体中文");
    LoadStartupLanguage(table, settings);
    ASSERT_EQ(table.languages().size(), 2);
    EXPECT_TRUE(table.currentFile().endsWith(QStringLiteral("/language/Chinese.dll")));
    EXPECT_EQ(table.GetText(u"Cancel"), QStringLiteral(u"取消"));

    settings.languageName = QStringLiteral("Klingon");
    LoadStartupLanguage(table, settings);
    EXPECT_EQ(settings.languageName, GetDefaultLanguageName());
}

} // namespace
