// The language files delivered with the program: every key the code asks for is in each of them.

#include "model/settings/language_table.h"
#include "platform/small_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString sourceFolder()
{
    return QDir::cleanPath(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../.."));
}

struct UsedKey
{
    QString key;
    bool list = false; // asked for as an option list
    QString where;     // file:line
};

// Every literal key of a text request in the program's sources. Tests ask for keys that do not
// exist on purpose, so their folder is left out.
QList<UsedKey> keysUsedInCode()
{
    static const QRegularExpression request(
        QStringLiteral(R"(\b(languageText|GetText|languageKey)(List)?\(\s*u"((?:[^"\\]|\\.)*)\")"));
    QList<UsedKey> keys;
    const QString root = sourceFolder();
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(u"tests/") || relative.startsWith(u"build") ||
            relative.startsWith(u'.'))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Comment lines are blanked, so that examples in comments count for nothing while the
        // line numbers stay.
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (QString& line : lines) {
            if (line.trimmed().startsWith(u"//"))
                line.clear();
        }
        const QString text = lines.join(u'\n');
        QRegularExpressionMatchIterator matches = request.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const qsizetype line = QStringView(text).first(match.capturedStart()).count(u'\n') + 1;
            keys.append({match.captured(3), !match.captured(2).isEmpty(),
                         relative + u':' + QString::number(line)});
        }
    }
    return keys;
}

// "key" for a text, "key#id" for an entry of an option list.
QSet<QString> entryNames(const CLanguageTable& table)
{
    QSet<QString> names;
    for (const LanguageTextEntry& entry : table.entries())
        names.insert(entry.id.isEmpty() ? entry.key : entry.key + u'#' + entry.id);
    return names;
}

class LanguageFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.ScanLanguageFolder(sourceFolder() + QStringLiteral("/resources/language"));
    }
    CLanguageTable table;
};

TEST_F(LanguageFilesTest, EnglishAndSimplifiedChineseAreDelivered)
{
    ASSERT_EQ(table.languages().size(), 2);
    EXPECT_TRUE(table.languages()[0].path.endsWith(u"/Chinese.dll"));
    EXPECT_EQ(table.languages()[0].name, QStringLiteral(u"简体中文"));
    EXPECT_TRUE(table.languages()[1].path.endsWith(u"/English.dll"));
    EXPECT_EQ(table.languages()[1].name, QStringLiteral("English"));
}

TEST_F(LanguageFilesTest, EveryFileHoldsEveryKeyTheCodeAsksFor)
{
    QList<UsedKey> used = keysUsedInCode();
    ASSERT_FALSE(used.isEmpty()) << "no text request found under " << sourceFolder().toStdString();
    // The reader of named files lies below the language table and names its keys as values.
    for (FileReadFault fault : {FileReadFault::CannotOpen, FileReadFault::NotRegular,
                                FileReadFault::TooLarge, FileReadFault::CannotRead})
        used.append({fileReadFaultKey(fault), false, QStringLiteral("platform/small_file.cpp")});

    for (const LanguageFileEntry& language : table.languages()) {
        ASSERT_FALSE(table.LoadLanguage(language.name).isEmpty()) << language.path.toStdString();
        for (const UsedKey& key : used) {
            bool found = false;
            for (const LanguageTextEntry& entry : table.GetTextList(key.key))
                found = found || entry.id.isEmpty() != key.list;
            EXPECT_TRUE(found) << language.path.toStdString() << " lacks "
                               << (key.list ? "the option list " : "the text ")
                               << key.key.toStdString() << ", used at " << key.where.toStdString();
        }
    }
}

TEST_F(LanguageFilesTest, AllFilesHoldTheSameKeysEachOnce)
{
    ASSERT_FALSE(table.LoadLanguage(QStringLiteral("English")).isEmpty());
    const QSet<QString> english = entryNames(table);
    for (const LanguageFileEntry& language : table.languages()) {
        ASSERT_FALSE(table.LoadLanguage(language.name).isEmpty()) << language.path.toStdString();
        // A key given twice hides its second text.
        EXPECT_EQ(entryNames(table).size(), table.entries().size()) << language.path.toStdString();
        for (const QString& missing : english - entryNames(table))
            ADD_FAILURE() << language.path.toStdString() << " lacks " << missing.toStdString();
        for (const QString& extra : entryNames(table) - english)
            ADD_FAILURE() << "English.dll lacks " << extra.toStdString();
    }
}

} // namespace
