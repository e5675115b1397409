#include "model/settings/language_id.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The settings file of the default record when the interface language is English.
const QByteArray kDefaultFileInEnglish = "<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n"
                                         "<root>\r\n"
                                         "<bActiveAdv>1</bActiveAdv>\r\n"
                                         "<bPassWorld>1</bPassWorld>\r\n"
                                         "<nTextScan>30</nTextScan>\r\n"
                                         "<nImageScan>127</nImageScan>\r\n"
                                         "<nTextColorIndex>0</nTextColorIndex>\r\n"
                                         "<nImageColorIndex>0</nImageColorIndex>\r\n"
                                         "<nTextProcess>0</nTextProcess>\r\n"
                                         "<strPassWord>735</strPassWord>\r\n"
                                         "<strLanguageName>English</strLanguageName>\r\n"
                                         "<nAppStyleID>210</nAppStyleID>\r\n"
                                         "<PullThreshold>5</PullThreshold>\r\n"
                                         "<bPullThreshold>1</bPullThreshold>\r\n"
                                         "<bSwapBG>0</bSwapBG>\r\n"
                                         "<bAutoUpdateTime>0</bAutoUpdateTime>\r\n"
                                         "<bCheckTree>0</bCheckTree>\r\n"
                                         "<m_bAutoScanIP>1</m_bAutoScanIP>\r\n"
                                         "</root>\r\n";

class SystemSettingsTest : public ::testing::Test
{
protected:
    QString path() const { return folder.filePath(QStringLiteral("settings.xml")); }
    SystemSettings read(const QByteArray& file)
    {
        EXPECT_TRUE(writeFile(path(), file));
        return LoadSystemSettings(path());
    }

    QTemporaryDir folder;
    const SystemSettings defaults = defaultSystemSettings();
};

TEST_F(SystemSettingsTest, WithoutAFileTheDefaultsHold)
{
    const SystemSettings settings = LoadSystemSettings(path());
    EXPECT_EQ(settings, defaults);
    EXPECT_TRUE(settings.showMakerNotices);
    EXPECT_TRUE(settings.askPassword);
    EXPECT_EQ(settings.textScanThreshold, 30);
    EXPECT_EQ(settings.imageScanThreshold, 127);
    EXPECT_EQ(settings.appStyleId, 210);
    EXPECT_EQ(settings.pullThreshold, 5);
    EXPECT_TRUE(settings.usePullThreshold);
    EXPECT_EQ(settings.autoScanNetwork, 1);
    EXPECT_FALSE(settings.checkProgramMode);
    EXPECT_EQ(settings.password, QStringLiteral("735"));
    EXPECT_EQ(settings.languageName, GetDefaultLanguageName());

    // Ill-formed or unreadable files leave the defaults as well.
    EXPECT_EQ(read("<root><nTextScan>40</nTextScan>"), defaults);
    EXPECT_EQ(read(QByteArray("\xff\xfe<\x00r", 5)), defaults); // UTF-16 of odd length
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("settings.xml")));
    EXPECT_EQ(LoadSystemSettings(path()), defaults);
}

TEST_F(SystemSettingsTest, ReadsKeysIgnoringCaseAndKeepsTheDefaultsOfMissingOnes)
{
    SystemSettings expected = defaults;
    expected.textScanThreshold = 40;
    EXPECT_EQ(read("<ROOT><NTEXTSCAN>40</NTEXTSCAN></ROOT>"), expected);

    const SystemSettings settings = read("<root>\r\n"
                                         "<nTextProcess>2</nTextProcess>\r\n"
                                         "<nImageScan>abc</nImageScan>\r\n"
                                         "<nTextColorIndex> 7xyz</nTextColorIndex>\r\n"
                                         "<bActiveAdv>0</bActiveAdv>\r\n"
                                         "<bCheckTree>5</bCheckTree>\r\n"
                                         "<bPassWorld>no</bPassWorld>\r\n"
                                         "<strPassWord>a &amp; b</strPassWord>\r\n"
                                         "<unknownKey>9</unknownKey>\r\n"
                                         "<PullThreshold><x>3</x></PullThreshold>\r\n"
                                         "</root>\r\n");
    expected = defaults;
    expected.textDirection = 1;      // 2 reads as right to left
    expected.imageScanThreshold = 0; // reading applies no range
    expected.textFilterColor = 7;
    expected.showMakerNotices = false;
    expected.checkProgramMode = true;
    expected.askPassword = false;
    expected.password = QStringLiteral("a & b");
    expected.pullThreshold = 0; // an element with children has no text
    EXPECT_EQ(settings, expected);

    // A root inside the root is entered as well, and the walk ends after it.
    expected = defaults;
    expected.appStyleId = 215;
    expected.autoScanNetwork = 0;
    EXPECT_EQ(read("<!-- settings -->\r\n<root><nAppStyleID>215</nAppStyleID>"
                   "<Root><m_bAutoScanIP>0</m_bAutoScanIP></Root>"
                   "<bSwapBG>1</bSwapBG></root>"),
              expected);
    // A key at the top level is read without a root.
    expected = defaults;
    expected.textScanThreshold = 12;
    EXPECT_EQ(read("<nTextScan>12</nTextScan>"), expected);
}

TEST_F(SystemSettingsTest, WritesTheFileByteForByteAndReadsItBack)
{
    SystemSettings english = defaults;
    english.languageName = QStringLiteral("English");
    ASSERT_TRUE(SaveSystemSettings(english, path()));
    EXPECT_EQ(readFile(path()), kDefaultFileInEnglish);

    SystemSettings changed;
    changed.showMakerNotices = false;
    changed.askPassword = false;
    changed.textScanThreshold = 255;
    changed.imageScanThreshold = -3;
    changed.textFilterColor = 1;
    changed.imageFilterColor = 1;
    changed.appStyleId = 219;
    changed.textDirection = 1;
    changed.languageName = QStringLiteral(u"简体中文");
    changed.password = QStringLiteral("<&>\"'");
    changed.pullThreshold = 10;
    changed.usePullThreshold = false;
    changed.swapBlueGreen = 1;
    changed.autoUpdateTime = 1;
    changed.autoScanNetwork = 0;
    changed.checkProgramMode = true;
    ASSERT_TRUE(SaveSystemSettings(changed, path()));
    EXPECT_EQ(LoadSystemSettings(path()), changed);
    EXPECT_TRUE(readFile(path()).contains("<strLanguageName>\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD"
                                          "\xE6\x96\x87</strLanguageName>\r\n"));
}

TEST_F(SystemSettingsTest, AFailedWriteIsReported)
{
    const FileWriteResult refused =
        SaveSystemSettings(defaults, folder.filePath(QStringLiteral("missing/settings.xml")));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
}

TEST(SystemSettingsFile, LiesInTheUserDataFolderAndIsNeverWrittenWithoutOne)
{
    EXPECT_EQ(GetSettingsFilePath(),
              GetUserDataDirectory() + QStringLiteral("/Software Iinterface Seting.XML"));
    ASSERT_TRUE(SaveSystemSettings(defaultSystemSettings()));
    EXPECT_EQ(LoadSystemSettings(), defaultSystemSettings());

    testsupport::ScopedEnvironment data("XDG_DATA_HOME", "relative");
    testsupport::ScopedEnvironment home("HOME", "/");
    EXPECT_EQ(GetSettingsFilePath(), QString());
    const FileWriteResult refused = SaveSystemSettings(defaultSystemSettings());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(LoadSystemSettings(), defaultSystemSettings());
}

} // namespace
