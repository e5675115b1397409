// Screen configuration files: the XML form written and read back, hand-edited and broken files,
// the 72-byte binary form, the user's folder with the last configuration, import and export.

#include "controls/user_prompts.h"
#include "model/project/screen_info.h"
#include "params/hardware_files/screen_config_file.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using Fields = std::vector<std::pair<QString, int>>;

// A value in the list of fields, by element name; -99999 when the name is not there.
int fieldOf(const ScreenInfo& params, const QString& name)
{
    for (const auto& [field, value] : ScreenConfigFields(params)) {
        if (field == name)
            return value;
    }
    return -99999;
}

// Every field of the file set to a value that differs from the default and from the others.
ScreenInfo distinctParams()
{
    ScreenInfo p;
    p.cardType = 31, p.dataPolarity = 1, p.color = 2, p.outputEnablePolarity = 0, p.width = 256,
    p.height = 64;
    p.unitBoardId = 803, p.scanMode = 7, p.useRowDecoder = 0, p.programMemory = 1,
    p.useDefaultAdvancedSetting = 0;
    p.dataMirror = 1, p.frequencyIndex = 4, p.buttonSetting = 1, p.buttonSetting2 = 200,
    p.clockDelay = 2;
    p.optimize = 3, p.ghosting = 60, p.disableBrightnessAdjustment = 255, p.screenType = 1;
    p.crossTopX = 10, p.crossTopY = -1, p.crossTopWidth = 40, p.crossTopHeight = 16,
    p.crossCenterX = 0;
    p.crossCenterY = 16, p.crossCenterWidth = 96, p.crossCenterHeight = 32, p.crossBottomX = 11;
    p.crossBottomY = 48, p.crossBottomWidth = 41, p.crossBottomHeight = 17;
    return p;
}

// Every field of the file at -5 (251 in the two byte fields), read from a file of that.
ScreenInfo everyFieldMinusFive()
{
    QString text = u"<root><scrconfig>0</scrconfig>"_s;
    for (const auto& [name, value] : ScreenConfigFields(ScreenInfo()))
        text += u'<' + name + u">-5</"_s + name + u'>';
    text += u"</root>"_s;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"minus-five.srcd"_s);
    ScreenInfo params;
    if (!testsupport::writeFile(path, text.toUtf8()) || !LoadScreenParamsFromSrcd(path, params))
        ADD_FAILURE() << "the marked record could not be made";
    return params;
}

// The binary form of eighteen numbers.
QByteArray binaryForm(const std::array<qint32, 18>& words)
{
    QByteArray bytes(72, '\0');
    for (int i = 0; i < 18; ++i)
        qToLittleEndian<qint32>(words[i], bytes.data() + 4 * i);
    return bytes;
}

// A file dialog that answers with a path the test gives and remembers what it proposed.
class ChosenFilePrompts : public UserPrompts
{
public:
    QString answer;
    QString proposed;

    void Tell(QWidget*, const QString&, const QString&) override {}
    void TellAfter(QWidget*, const QString&, const QString&) override {}
    bool replace = false;
    QStringList asked; // the key and detail of each question

    bool AskYesNo(QWidget*, const QString& key, const QString& detail) override
    {
        asked << key << detail;
        return replace;
    }
    PromptAnswer AskYesNoCancel(QWidget*, const QString&) override { return PromptAnswer::Cancel; }
    QString ChooseFileToOpen(QWidget*, const QString& start, const QString&) override
    {
        proposed = start;
        return answer;
    }
    QString ChooseFileToSave(QWidget*, const QString& start, const QString&) override
    {
        proposed = start;
        return answer;
    }
};

// Each test gets a user data folder of its own.
class ScreenConfigFile : public testing::Test
{
protected:
    QTemporaryDir home;
    testsupport::ScopedEnvironment data{"XDG_DATA_HOME", home.path().toLocal8Bit()};
    ChosenFilePrompts prompts;

    QString configFolder() const { return home.path() + u"/Lumexa/UserScreenConfig"_s; }
    QString scratch(const QString& name) const { return home.filePath(name); }
};

TEST_F(ScreenConfigFile, WrittenFileReadsBackEveryFieldAndNothingElse)
{
    const QString path = scratch(u"all.srcd"_s);
    ASSERT_EQ(WriteScreenConfigFile(path, distinctParams()), 1);

    ScreenInfo back;
    back.defaultBrightness = 7;
    back.communicationType = 3;
    back.controllerAddress = "10.1.2.3";
    ASSERT_EQ(LoadScreenParamsFromSrcd(path, back), 1);
    EXPECT_EQ(ScreenConfigFields(back), ScreenConfigFields(distinctParams()));
    EXPECT_EQ(back.defaultBrightness, 7);
    EXPECT_EQ(back.communicationType, 3);
    EXPECT_EQ(back.controllerAddress, "10.1.2.3");

    // The file's layout: a declaration, root, the marker first, one element per line, the two
    // byte fields as unsigned numbers and the bottom block under its file names.
    const QString text = QString::fromUtf8(testsupport::readFile(path));
    EXPECT_TRUE(
        text.contains(u"<root>\r\n<scrconfig>0</scrconfig>\r\n<nCardType>31</nCardType>\r\n"_s));
    EXPECT_TRUE(text.contains(u"version=\"1.0\" encoding=\"UTF-8\""_s));
    EXPECT_TRUE(text.contains(u"<nBtnSetting2>200</nBtnSetting2>"_s));
    EXPECT_TRUE(text.contains(u"<m_cDisableBrightnessAdjustment>255<"_s));
    EXPECT_TRUE(text.contains(u"<m_nTopy>-1</m_nTopy>"_s));
    EXPECT_TRUE(text.contains(u"<m_nBottomHeight>17</m_nBottomHeight>\r\n</root>"_s));
    EXPECT_FALSE(text.contains(u"LumiDef"_s));
}

TEST_F(ScreenConfigFile, HandEditedFilesReadWhatTheForwardSearchFinds)
{
    struct Case
    {
        const char* file;
        const char* element;
        int expected; // the record held -5 in every field before
    };
    const Case cases[] = {
        // An element before one already found is passed over; the rest still read.
        {"pola-first.srcd", "nDataPola", -5},
        {"pola-first.srcd", "nCardType", 31},
        {"pola-first.srcd", "m_nBottomHeight", 16},
        // A missing element leaves the record's value.
        {"no-memory.srcd", "nMemory", -5},
        {"no-memory.srcd", "useDefaultAdvancedSetting", 0},
        // Any name of the top element.
        {"other-root.srcd", "nCardType", 31},
        // Texts read as the C run time reads numbers; the byte fields keep the low 8 bits.
        {"odd-texts.srcd", "nBtnSetting2", 44},
        {"odd-texts.srcd", "m_cDisableBrightnessAdjustment", 255},
        {"odd-texts.srcd", "nGhosting", 0},
        {"odd-texts.srcd", "width", 320},
    };
    for (const Case& c : cases) {
        ScreenInfo params = everyFieldMinusFive();
        ASSERT_EQ(LoadScreenParamsFromSrcd(testsupport::dataFile(u"srcd/"_s + c.file), params), 1)
            << c.file;
        EXPECT_EQ(fieldOf(params, QLatin1String(c.element)), c.expected)
            << c.file << " " << c.element;
    }
}

TEST_F(ScreenConfigFile, FilesNeitherReaderTakesAreRefusedWithTheRecordUntouched)
{
    // No marker, not XML, cut off, empty, missing, a folder, and 71 bytes of the binary form:
    // none is a configuration, and none is 72 bytes long.
    for (const char* name :
         {"no-marker.srcd", "cut-off.srcd", "empty.srcd", "binary-71.srcd", "missing.srcd", ""}) {
        const QString path = testsupport::dataFile(u"srcd/"_s + QLatin1String(name));
        ScreenInfo params = distinctParams();
        EXPECT_EQ(LoadScreenParamsFromSrcd(path, params), 0) << name;
        EXPECT_EQ(LoadScreenConfigFile(path, params), ScreenConfigForm::None) << name;
        EXPECT_EQ(ScreenConfigFields(params), ScreenConfigFields(distinctParams())) << name;
    }
    ASSERT_TRUE(testsupport::writeFile(scratch(u"long.srcd"_s), QByteArray(73, '\0')));
    ScreenInfo params;
    EXPECT_EQ(LoadScreenParamsFromLxr(scratch(u"long.srcd"_s), params), 0);
    EXPECT_EQ(params.unitBoardId, ScreenInfo().unitBoardId);
}

TEST_F(ScreenConfigFile, BinaryFormReadsItsFourteenFieldsAndTheCustomUnit)
{
    ScreenInfo params = distinctParams();
    ASSERT_EQ(LoadScreenParamsFromLxr(testsupport::dataFile(u"srcd/binary-72.srcd"_s), params), 1);
    const Fields expected = {
        {u"nCardType"_s, 31}, {u"nDataPola"_s, 1},   {u"nColor"_s, 2},     {u"nOEPola"_s, 0},
        {u"width"_s, 256},    {u"height"_s, 64},     {u"nUnitID"_s, 800},  {u"nScanMode"_s, 7},
        {u"nUse138"_s, 0},    {u"nDataMirror"_s, 1}, {u"nFrequency"_s, 8}, {u"nBtnSetting"_s, 1},
        {u"nClkDelay"_s, 2},  {u"nOptimize"_s, 3},   {u"nGhosting"_s, 60},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(fieldOf(params, name), value) << name.toStdString();
    // Fields the binary form does not hold keep the record's values.
    EXPECT_EQ(params.programMemory, 1);
    EXPECT_EQ(params.screenType, 1);
    EXPECT_EQ(params.buttonSetting2, 200);

    // Frequencies outside the list's positions 0..8 become 8.
    for (const auto& [stored, read] : {std::pair{-1, 8}, {0, 0}, {8, 8}, {9, 8}, {5, 5}}) {
        std::array<qint32, 18> words{};
        words[3] = stored;
        ASSERT_TRUE(testsupport::writeFile(scratch(u"f.srcd"_s), binaryForm(words)));
        ScreenInfo frequency;
        ASSERT_EQ(LoadScreenConfigFile(scratch(u"f.srcd"_s), frequency), ScreenConfigForm::Binary);
        EXPECT_EQ(frequency.frequencyIndex, read) << stored;
    }
}

TEST_F(ScreenConfigFile, FinishKeepsTheLastConfigurationInAFolderItCreates)
{
    ASSERT_FALSE(QFileInfo::exists(configFolder()));
    ScreenInfo none;
    EXPECT_EQ(LoadLastScreenConfig(none), 0);
    QDir(configFolder()).removeRecursively();

    EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 1), 1);
    EXPECT_EQ(GetLastScreenConfigPath(), configFolder() + u"/lastconfig.srcd"_s);
    EXPECT_TRUE(QFileInfo::exists(configFolder() + u"/lastconfig.srcd"_s));
    EXPECT_TRUE(prompts.proposed.isEmpty()); // no dialog for the last configuration

    ScreenInfo last;
    EXPECT_EQ(LoadLastScreenConfig(last), 1);
    EXPECT_EQ(ScreenConfigFields(last), ScreenConfigFields(distinctParams()));
}

TEST_F(ScreenConfigFile, ALastConfigurationThatCannotBeWrittenIsReported)
{
    // A file where the folder should be: neither the folder nor the file can be made.
    QDir().mkpath(home.path() + u"/Lumexa"_s);
    ASSERT_TRUE(testsupport::writeFile(configFolder(), "not a folder"));
    QString failure;
    EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 1, &failure), 0);
    EXPECT_EQ(failure, kScreenConfigNotSavedKey);
    EXPECT_EQ(testsupport::readFile(configFolder()), "not a folder");
}

TEST_F(ScreenConfigFile, ExportWritesTheChosenFileOrReportsWhyNot)
{
    // Cancelled: nothing written, nothing to report; the dialog proposes scrconfig.srcd.
    QString failure;
    EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 0, &failure), 0);
    EXPECT_EQ(prompts.proposed, configFolder() + u"/scrconfig.srcd"_s);
    EXPECT_TRUE(failure.isEmpty());

    // A name typed without an extension gets ".srcd".
    prompts.answer = scratch(u"mine"_s);
    EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 0, &failure), 1);
    ScreenInfo back;
    EXPECT_EQ(LoadScreenParamsFromSrcd(scratch(u"mine.srcd"_s), back), 1);
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_TRUE(prompts.asked.isEmpty());

    // The dialog only checked "mine"; replacing the existing mine.srcd is asked here, and a No
    // leaves it as it was.
    ASSERT_TRUE(testsupport::writeFile(scratch(u"mine.srcd"_s), "kept"));
    EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 0, &failure), 0);
    EXPECT_EQ(prompts.asked, QStringList({u"FileExistsReplace"_s, scratch(u"mine.srcd"_s)}));
    EXPECT_EQ(testsupport::readFile(scratch(u"mine.srcd"_s)), "kept");
    EXPECT_TRUE(failure.isEmpty());
    prompts.replace = true;
    EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 0, &failure), 1);
    EXPECT_EQ(LoadScreenParamsFromSrcd(scratch(u"mine.srcd"_s), back), 1);

    // A file in a folder that does not exist, and a folder in the file's place, fail; what was
    // there stays.
    for (const QString& target : {scratch(u"no-folder/x.srcd"_s), scratch(u"taken.srcd"_s)}) {
        QDir().mkpath(scratch(u"taken.srcd/inside"_s));
        prompts.answer = target;
        failure.clear();
        EXPECT_EQ(SaveScreenConfig(prompts, nullptr, distinctParams(), 0, &failure), 0)
            << target.toStdString();
        EXPECT_EQ(failure, kScreenConfigNotSavedKey);
    }
    EXPECT_TRUE(QFileInfo(scratch(u"taken.srcd/inside"_s)).isDir());
    EXPECT_FALSE(QFileInfo::exists(scratch(u"no-folder"_s)));
}

TEST_F(ScreenConfigFile, ImportTakesEitherFormAndRefusesTheRest)
{
    struct Case
    {
        const char* file;
        int result;
        const char* failure;
    };
    const Case cases[] = {
        {"other-root.srcd", 1, ""},
        {"binary-72.srcd", 1, ""},
        {"binary-71.srcd", 0, "NotScreenConfigFile"},
        {"no-marker.srcd", 0, "NotScreenConfigFile"},
    };
    for (const Case& c : cases) {
        prompts.answer = testsupport::dataFile(u"srcd/"_s + c.file);
        ScreenInfo params;
        QString failure;
        EXPECT_EQ(ImportScreenConfig(prompts, nullptr, params, &failure), c.result) << c.file;
        EXPECT_EQ(failure, QLatin1String(c.failure)) << c.file;
        EXPECT_EQ(params.cardType, c.result ? 31 : ScreenInfo().cardType) << c.file;
    }
    prompts.answer.clear();
    ScreenInfo params;
    QString failure;
    EXPECT_EQ(ImportScreenConfig(prompts, nullptr, params, &failure), 0);
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_EQ(prompts.proposed, configFolder() + u"/scrconfig.srcd"_s);
}

} // namespace
