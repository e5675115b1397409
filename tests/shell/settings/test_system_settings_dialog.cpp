#include "model/settings/language_table.h"
#include "params/wizard/password_check_box.h"
#include "shell/app/user_folder_check.h"
#include "shell/settings/system_settings_dialog.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::onNextModalWindow;

TEST(SystemSettingsForm, ScanEditsKeepOnlyDigits)
{
    EXPECT_EQ(keepDigits(u"1a2b3"), QStringLiteral("123"));
    EXPECT_EQ(keepDigits(u" -7+"), QStringLiteral("7"));
    EXPECT_EQ(keepDigits(u"abc"), QString());
    EXPECT_EQ(keepDigits(u"١٢٣４"), QString()); // digits of other scripts are not 0-9
}

TEST(SystemSettingsForm, OkRefusesTheFirstScanThresholdOutsideOneTo255)
{
    struct Case
    {
        const char* imageScan;
        const char* textScan;
        std::optional<ScanField> refused;
    };
    const Case cases[] = {
        {"127", "30", std::nullopt},   {"1", "255", std::nullopt},
        {"0", "30", ScanField::Image}, {"256", "30", ScanField::Image},
        {"", "30", ScanField::Image},  {"99999999999", "30", ScanField::Image},
        {"127", "0", ScanField::Text}, {"0", "", ScanField::Image},
    };
    for (const Case& c : cases) {
        SystemSettingsForm form = formFromSettings(defaultSystemSettings());
        form.imageScan = QLatin1String(c.imageScan);
        form.textScan = QLatin1String(c.textScan);
        EXPECT_EQ(refusedScanField(form), c.refused) << c.imageScan << " / " << c.textScan;
    }
}

TEST(SystemSettingsForm, StoresEveryControlAndKeepsWhatTheDialogDoesNotShow)
{
    SystemSettings settings = defaultSystemSettings();
    settings.appStyleId = 212;
    settings.autoScanNetwork = 0;
    settings.checkProgramMode = true;
    settings.languageName = QStringLiteral(u"简体中文");
    SystemSettings unchanged = settings;
    storeForm(formFromSettings(settings), unchanged);
    EXPECT_EQ(unchanged, settings);

    SystemSettingsForm form;
    form.textScan = QStringLiteral("40");
    form.textColorIndex = 1;
    form.imageScan = QStringLiteral("200");
    form.imageColorIndex = 1;
    form.pullThresholdOn = false;
    form.pullThreshold = 9;
    form.swapBlueGreen = true;
    form.textProcess = 1;
    form.openAdvert = false;
    form.password = false;
    form.autoAdjustTime = true;
    form.storedPassword = QStringLiteral("614");
    SystemSettings expected = settings;
    expected.textScanThreshold = 40;
    expected.textFilterColor = 1;
    expected.imageScanThreshold = 200;
    expected.imageFilterColor = 1;
    expected.usePullThreshold = false;
    expected.pullThreshold = 9;
    expected.swapBlueGreen = 1;
    expected.textDirection = 1;
    expected.showMakerNotices = false;
    expected.askPassword = false;
    expected.autoUpdateTime = 1;
    expected.password = QStringLiteral("614");
    storeForm(form, settings);
    EXPECT_EQ(settings, expected);

    // A list without a selection (a stored value it does not offer) keeps the stored value.
    form.textColorIndex = form.imageColorIndex = form.pullThreshold = form.textProcess = -1;
    settings.textFilterColor = 5;
    settings.pullThreshold = 20;
    storeForm(form, settings);
    EXPECT_EQ(settings.textFilterColor, 5);
    EXPECT_EQ(settings.imageFilterColor, 1);
    EXPECT_EQ(settings.pullThreshold, 20);
    EXPECT_EQ(settings.textDirection, 1);
}

class SystemSettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.usePullThreshold = false;
        settings.pullThreshold = 7;
        stored = settings;
        dialog = std::make_unique<CSystemSettingsDialog>(settings);
        dialog->show();
    }
    template<class Widget> Widget* control(const char* name)
    {
        auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void pressOk()
    {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    SystemSettings settings = defaultSystemSettings();
    SystemSettings stored;
    std::unique_ptr<CSystemSettingsDialog> dialog;
};

TEST_F(SystemSettingsDialogTest, ShowsTheRecordAndTheCheckEnablesThePullThreshold)
{
    EXPECT_EQ(control<QComboBox>("textScan")->currentText(), QStringLiteral("30"));
    EXPECT_EQ(control<QComboBox>("imageScan")->currentText(), QStringLiteral("127"));
    EXPECT_EQ(control<QComboBox>("textScan")->count(), 255);
    EXPECT_EQ(control<QComboBox>("pullThreshold")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(control<QComboBox>("textProcess")->count(), 2);
    EXPECT_EQ(control<QLineEdit>("passWord")->text(), QStringLiteral("735"));
    EXPECT_FALSE(control<QLineEdit>("passWord")->isVisible());
    EXPECT_NE(dynamic_cast<CPasswordCheckBox*>(control<QCheckBox>("password")), nullptr);
    EXPECT_TRUE(control<QCheckBox>("password")->isChecked());

    QComboBox* pullThreshold = control<QComboBox>("pullThreshold");
    EXPECT_FALSE(pullThreshold->isEnabled());
    control<QCheckBox>("pullThresholdOn")->click();
    EXPECT_TRUE(pullThreshold->isEnabled());
    control<QCheckBox>("pullThresholdOn")->click();
    EXPECT_FALSE(pullThreshold->isEnabled());
}

TEST_F(SystemSettingsDialogTest, TypingInAScanThresholdKeepsTheDigitsWithTheCaretAtTheEnd)
{
    QLineEdit* edit = control<QComboBox>("textScan")->lineEdit();
    edit->clear();
    testsupport::typeText(edit, QStringLiteral("1a2b3"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(SystemSettingsDialogTest, ARefusedOkChangesNothingAndKeepsTheDialogOpen)
{
    control<QCheckBox>("openAdvert")->click();
    control<QComboBox>("imageColor")->setCurrentIndex(1);
    control<QComboBox>("textScan")->setEditText(QStringLiteral("44"));
    control<QComboBox>("imageScan")->setEditText(QStringLiteral("256"));
    QString told;
    onNextModalWindow([&](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        box->close();
    });
    pressOk();
    // The text of whichever language an earlier test left loaded.
    EXPECT_EQ(told, languageText(u"DataFill"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(settings, stored);
    EXPECT_EQ(control<QComboBox>("imageScan")->currentText(), QStringLiteral("127"));
    EXPECT_EQ(control<QComboBox>("textScan")->currentText(), QStringLiteral("44"));

    control<QComboBox>("textScan")->setEditText(QStringLiteral("0"));
    onNextModalWindow([](QWidget* box) { box->close(); });
    pressOk();
    EXPECT_EQ(settings, stored);
    EXPECT_EQ(control<QComboBox>("textScan")->currentText(), QStringLiteral("30"));

    // Now every value passes: all are stored at once.
    control<QComboBox>("textScan")->setEditText(QStringLiteral("44"));
    pressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    SystemSettings expected = stored;
    expected.showMakerNotices = false;
    expected.imageFilterColor = 1;
    expected.textScanThreshold = 44;
    EXPECT_EQ(settings, expected);
}

TEST_F(SystemSettingsDialogTest, CancelKeepsNothing)
{
    control<QCheckBox>("swapBlueGreen")->click();
    control<QComboBox>("textScan")->setEditText(QStringLiteral("12"));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(settings, stored);
}

TEST(UserFolderCheck, TellsTheUserWhenThereIsNoPerUserFolder)
{
    EXPECT_EQ(userFolderProblem(), QString());
    testsupport::ScopedEnvironment data("XDG_DATA_HOME", "relative");
    testsupport::ScopedEnvironment home("HOME", "/");
    EXPECT_EQ(userFolderProblem(), QStringLiteral("NoUserFolder"));
}

} // namespace
