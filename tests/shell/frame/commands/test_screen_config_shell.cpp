// Screen configuration files where the program meets them: the USB-disk parameter read of a
// chosen *.srcd file, and the last configuration that Finish keeps for the next new screen.

#include "editor/tree/program_tree.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "params/hardware_files/screen_config_file.h"
#include "params/wizard/screen_param_wizard.h"
#include "platform/drives/installed_drive_service.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/commands/usb_screen_params.h"
#include "shell/frame/main_frame.h"
#include "tests/platform/drive_support.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A configuration of a 256 x 64 screen, written as the program writes it.
QString writtenConfig(const QString& path)
{
    ScreenInfo params;
    params.width = 256;
    params.height = 64;
    EXPECT_EQ(WriteScreenConfigFile(path, params), 1);
    return path;
}

TEST(UsbScreenConfig, AChosenSrcdFileIsReadInEitherFormAndNothingElseIs)
{
    QTemporaryDir folder;
    const QString binary72 = testsupport::dataFile(u"srcd/binary-72.srcd"_s);
    ASSERT_TRUE(QFile::copy(binary72, folder.filePath(u"BINARY.SRCD"_s)));
    ASSERT_TRUE(QFile::copy(binary72, folder.filePath(u"binary.lxr"_s)));
    const struct
    {
        QString path;
        int width; // 0: nothing read
    } cases[] = {
        {writtenConfig(folder.filePath(u"mine.srcd"_s)), 256},
        {folder.filePath(u"BINARY.SRCD"_s), 256},
        {testsupport::dataFile(u"srcd/binary-71.srcd"_s), 0},
        {testsupport::dataFile(u"srcd/no-marker.srcd"_s), 0},
        // Any other file is a controller reply, which a configuration is not.
        {folder.filePath(u"binary.lxr"_s), 0},
    };
    for (const auto& c : cases) {
        const std::optional<ScreenInfo> read = ReadChosenParamsFile(c.path);
        EXPECT_EQ(read.has_value(), c.width != 0) << c.path.toStdString();
        if (read) {
            EXPECT_EQ(read->width, c.width) << c.path.toStdString();
        }
    }
}

TEST(UsbScreenConfig, TheCommandMakesAScreenOfAChosenConfiguration)
{
    QTemporaryDir userData;
    testsupport::ScopedEnvironment dataHome("XDG_DATA_HOME", userData.path().toLocal8Bit());
    const QString config = writtenConfig(userData.filePath(u"chosen.srcd"_s));
    testsupport::AppWithFrame fixture;
    testsupport::FolderDrives none;
    setDriveService(&none);
    // No drive holds SCREEN.LXR: Yes to choosing a file, then the file.
    testsupport::onNextModalWindow([&](QWidget* box) {
        testsupport::onNextModalWindow([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(config);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    });
    fixture.frame().commands().action(32930)->trigger();
    setDriveService(nullptr);
    ASSERT_EQ(fixture.app().document().GetScreenCount(), 1);
    EXPECT_EQ(fixture.app().document().GetScreen(0)->width, 256);
}

class LastScreenConfig : public testing::Test
{
protected:
    void SetUp() override { theSystemSettings().askPassword = false; }
    void TearDown() override { theSystemSettings().askPassword = m_locked; }

    // Runs a new-screen command (32849 normal, 32921 cross-shaped) to Finish; `edit` sees the
    // wizard's parameters as they start and may change them.
    void finishNewScreen(unsigned command, const std::function<void(ScreenInfo&)>& edit)
    {
        testsupport::onNextModalWindow([&](QWidget* window) {
            auto* wizard = dynamic_cast<CScreenParamWizard*>(window);
            ASSERT_NE(wizard, nullptr);
            edit(wizard->params());
            wizard->Finish();
            if (wizard->isVisible())
                wizard->reject();
        });
        frame.commands().action(command)->trigger();
    }

    const bool m_locked = theSystemSettings().askPassword;
    QTemporaryDir userData;
    testsupport::ScopedEnvironment dataHome{"XDG_DATA_HOME", userData.path().toLocal8Bit()};
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
};

TEST_F(LastScreenConfig, FinishKeepsTheParametersAndANewScreenOfTheSameTypeStartsFromThem)
{
    finishNewScreen(32849, [](ScreenInfo& params) {
        EXPECT_EQ(params.width, ScreenInfo().width) << "no last configuration yet";
        params.width = 320;
        params.dataPolarity = 1;
    });
    EXPECT_TRUE(QFileInfo::exists(userData.path() + u"/Lumexa/UserScreenConfig/lastconfig.srcd"_s));

    finishNewScreen(32849, [](ScreenInfo& params) {
        EXPECT_EQ(params.width, 320);
        EXPECT_EQ(params.dataPolarity, 1);
    });
    // A cross-shaped screen does not start from a normal one's configuration.
    finishNewScreen(32921, [](ScreenInfo& params) {
        EXPECT_EQ(params.dataPolarity, 0);
        EXPECT_EQ(params.screenType, 1);
    });
    EXPECT_EQ(fixture.app().document().GetScreenCount(), 3);
}

} // namespace
