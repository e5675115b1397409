// The wizard's Smart settings step, offscreen with the test host and settings files in a
// temporary folder: the controller list and its query, blocks applied to the record and the
// controls, settings files chosen, sent, imported, exported and deleted, the controller's answers
// and their time-outs, and one run from the step through the Smart module wizard into the
// tracing dialog.

#include "controls/buttons/menu_button.h"
#include "controls/colour_label.h"
#include "model/settings/language_table.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_file_picker.h"
#include "params/smart/smart_grid.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_settings_page.h"
#include "params/smart/smart_settings_page_rules.h"
#include "params/smart/smart_wizard_dlg.h"
#include "params/smart/tracing_point_dialog.h"
#include "params/smart/wizard_pages/smart_basic_information_page.h"
#include "params/smart/wizard_pages/smart_polarity_page.h"
#include "params/smart/wizard_pages/smart_scan_type_page.h"
#include "params/wizard/screen_param_wizard.h"
#include "protocol/packet_type.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/params/params_test_models.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::TestParamsHost;

namespace {

// A model that takes Smart settings.
constexpr int kUserKey = 1025;

// Prompts that answer the file dialogs with the paths a test sets, and the questions as set;
// each question is recorded with its detail.
class FilePrompts : public testsupport::TestParamsPrompts
{
public:
    QString openPath;
    QString savePath;
    bool yes = false;
    PromptAnswer answer = PromptAnswer::Cancel;
    std::vector<QString> asked;
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return openPath; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return savePath; }
    bool AskYesNo(QWidget*, const QString& key, const QString& detail) override
    {
        asked.push_back(key + u' ' + detail);
        return yes;
    }
    PromptAnswer AskYesNoCancel(QWidget*, const QString& key) override
    {
        asked.push_back(key);
        return answer;
    }
};

class FileHost : public TestParamsHost
{
public:
    FilePrompts files;
    UserPrompts& prompts() override { return files; }
};

class SmartSettingsPage : public testing::Test
{
protected:
    void SetUp() override
    {
        host.resources = testsupport::programResources();
        host.devices = {{u"C1"_s, u"Card one"_s, 0}, {u"N1"_s, u"Net card"_s, 1}};
        ScreenInfo last;
        last.cardType = kSmartModel;
        last.deviceId = u"C1"_s;
        host.lastConfig = last;
        theSmartSettings() = CSmartSettings();
        theFPGAFileList() = CSmartFileList(folder.filePath(u"app"_s), folder.filePath(u"user"_s));
    }
    void TearDown() override
    {
        theSmartSettings() = CSmartSettings();
        theFPGAFileList() = CSmartFileList(QString(), QString());
    }

    std::unique_ptr<CScreenParamWizard> openWizard()
    {
        return std::make_unique<CScreenParamWizard>(host, -1, 0);
    }
    // The header of a fresh record under `key`, followed by `extra` point-table bytes.
    static QByteArray block(std::int32_t key, int extra, CSmartSettings record = {})
    {
        return SmartBlockHeader(record, key) + QByteArray(extra, '\0');
    }
    void storeUserFile(const QByteArray& payload, const QString& name = u"mine"_s)
    {
        ASSERT_TRUE(theFPGAFileList()
                        .SaveNew(payload, name, SmartBlockKey(payload), kFpgaUserFolder)
                        .saved);
    }
    static void reply(CSmartSettingsPage& page, int kind, const QByteArray& data = {})
    {
        postMessage(&page, WM_DEVICE_DATA, WPARAM(kind), 0, data);
        QCoreApplication::processEvents();
    }
    std::vector<TestParamsHost::SmartSend> sendsOf(const QString& kind) const
    {
        std::vector<TestParamsHost::SmartSend> sends;
        for (const auto& send : host.smartSends)
            if (send.kind == kind)
                sends.push_back(send);
        return sends;
    }
    static bool statusShows(const CSmartSettingsPage& page, QStringView key)
    {
        return page.statusLine()->text().endsWith(languageText(key));
    }

    testsupport::EnglishTexts english;
    QTemporaryDir folder;
    FileHost host;
};

TEST_F(SmartSettingsPage, OpeningAsksTheChosenControllerAndWaitsForItsBlock)
{
    storeUserFile(block(kUserKey, 4));
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    EXPECT_TRUE(host.pollingSuspended);
    EXPECT_EQ(theSmartSettings().pageWindow, &page);
    ASSERT_EQ(page.deviceList()->count(), 3);
    EXPECT_EQ(page.deviceList()->itemText(0), languageText(u"Unselected"));
    EXPECT_EQ(page.deviceList()->currentText(), u"C1"_s);
    EXPECT_EQ(page.deviceNameEdit()->text(), u"Card one"_s);
    ASSERT_EQ(sendsOf(u"query"_s).size(), 1u);
    EXPECT_EQ(sendsOf(u"query"_s)[0].deviceId, u"C1"_s);
    for (QPushButton* button : {page.wizardButton(), page.renameButton(), page.sendButton()})
        EXPECT_FALSE(button->isEnabled());

    CSmartSettings answer;
    answer.clockIndex = 2;
    answer.colorType = 1;
    reply(page, 25, block(kUserKey, 0, answer));
    EXPECT_EQ(theSmartSettings().clockIndex, 2);
    EXPECT_EQ(page.clockList()->currentIndex(), 2);
    EXPECT_EQ(wizard->params().color, 1);
    EXPECT_EQ(page.selectedKey(), kUserKey);
    EXPECT_EQ(page.defaultEntryCheck()->text(), u"ID:1025"_s);
    for (QPushButton* button : {page.wizardButton(), page.renameButton(), page.sendButton()})
        EXPECT_TRUE(button->isEnabled());

    // Choosing no controller asks nobody; its block leaves Send disabled.
    host.smartSends.clear();
    page.deviceList()->setCurrentIndex(0);
    page.OnDeviceChanged(0);
    EXPECT_TRUE(host.smartSends.empty());
    EXPECT_EQ(theSmartSettings().deviceId.toUpper(), u"ID"_s);
    EXPECT_TRUE(page.deviceNameEdit()->text().isEmpty());
    reply(page, 17, block(7, 0));
    EXPECT_FALSE(page.sendButton()->isEnabled());

    wizard.reset();
    EXPECT_EQ(host.pollingResumed, 1);
    EXPECT_EQ(theSmartSettings().pageWindow, nullptr);

    // A wizard opened without a controller waits the same.
    host.lastConfig->deviceId.clear();
    wizard = openWizard();
    EXPECT_FALSE(wizard->smartSettingsPage()->wizardButton()->isEnabled());
}

TEST_F(SmartSettingsPage, BlocksShowTheirSettingsAndRefreshRate)
{
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    QByteArray fresh = block(0, 0);
    page.ApplyParameterBlock(fresh);
    EXPECT_EQ(page.refreshRateLabel()->text(), u"753Hz"_s);
    EXPECT_EQ(page.scanLabel()->text(), u"1/16"_s);
    EXPECT_EQ(page.lineCyclesList()->currentIndex(), 0);

    QByteArray oddCycles = fresh;
    oddCycles[18] = char(3000 & 0xFF);
    oddCycles[19] = char(3000 >> 8);
    theSmartSettings().lineCycles = 4096;
    page.ApplyParameterBlock(oddCycles);
    EXPECT_EQ(theSmartSettings().lineCycles, 1024);
    EXPECT_EQ(page.lineCyclesList()->currentIndex(), 0);

    // A block one byte short of a header changes nothing.
    theSmartSettings().clockIndex = 9;
    page.ApplyParameterBlock(fresh.left(47));
    EXPECT_EQ(theSmartSettings().clockIndex, 9);
}

TEST_F(SmartSettingsPage, ColourTypeEntriesSetTheTypeAndTheSwatches)
{
    struct Case
    {
        int entry;
        int colorType;
        int swatches;
    };
    const Case cases[] = {{0, 2, 1}, {1, 1, 2}, {2, 0, 4}};
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    for (const Case& c : cases) {
        page.OnColorTypeChanged(c.entry);
        EXPECT_EQ(theSmartSettings().colorType, c.colorType) << c.entry;
        EXPECT_EQ(wizard->params().color, c.entry);
        for (int swatch = 0; swatch < 4; ++swatch)
            EXPECT_EQ(!page.swatch(swatch)->isHidden(), swatch < c.swatches)
                << "entry " << c.entry << " swatch " << swatch;
        EXPECT_EQ(page.swatch(0)->backgroundColour(), QColor(255, 0, 0));
    }
    EXPECT_EQ(page.swatch(3)->backgroundColour(), QColor(0, 0, 0));
    EXPECT_EQ(SmartChannelSwatches(1, 0x0B),
              (std::vector<QColor>{QColor(0, 0, 255), QColor(0, 0xFF, 0)}));
}

TEST_F(SmartSettingsPage, F12InAFieldShowsWhereNewSettingsFilesGo)
{
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    EXPECT_TRUE(page.defaultEntryCheck()->isHidden());
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QCoreApplication::sendEvent(page.deviceNameEdit(), &f12);
    EXPECT_FALSE(page.defaultEntryCheck()->isHidden());

    page.defaultEntryCheck()->click();
    EXPECT_EQ(theSmartSettings().userEntry, kFpgaProgramFolder);
    page.defaultEntryCheck()->click();
    EXPECT_EQ(theSmartSettings().userEntry, kFpgaUserFolder);
}

TEST_F(SmartSettingsPage, GroupItemsCountAsNoSettingsFile)
{
    storeUserFile(block(kUserKey, 4));
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    EXPECT_EQ(page.settingsTree()->tree()->topLevelItemCount(), 3);

    page.OnSettingsChosen(kUserKey);
    EXPECT_EQ(page.settingsButton()->text(), u"mine"_s);
    EXPECT_EQ(theSmartSettings().settingsName, u"mine"_s);
    EXPECT_EQ(theSmartSettings().settingsKey, kUserKey);
    EXPECT_EQ(theSmartSettings().parameterFile, theFPGAFileList().GetPathByKey(kUserKey));
    EXPECT_TRUE(page.deleteButton()->isEnabled());

    page.OnSettingsChosen(-1);
    EXPECT_EQ(page.selectedKey(), 0);
    EXPECT_EQ(page.settingsButton()->text(), languageText(u"Unselected"));
    EXPECT_EQ(theSmartSettings().settingsName, u"default_name"_s);
    EXPECT_FALSE(page.sendButton()->isEnabled());
}

TEST_F(SmartSettingsPage, SendPatchesTheFileWithThePagesValuesAndNeedsMoreThanAHeader)
{
    storeUserFile(block(kUserKey, 0), u"header only"_s);
    storeUserFile(block(kUserKey + 1, 1), u"with points"_s);
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();

    page.OnSettingsChosen(kUserKey);
    page.OnSendScreenParams();
    EXPECT_TRUE(sendsOf(u"block"_s).empty());

    page.OnSettingsChosen(kUserKey + 1);
    page.OnClockChanged(3);
    page.OnLineCyclesChanged(2);
    page.OnDataPolarityChanged(1);
    page.OnOEPolarityChanged(0);
    page.OnSendScreenParams();
    ASSERT_EQ(sendsOf(u"block"_s).size(), 1u);
    const QByteArray sent = sendsOf(u"block"_s)[0].data;
    ASSERT_EQ(sent.size(), 49);
    EXPECT_EQ(sent.left(5), QByteArray::fromHex("0300010001"));
    EXPECT_EQ(sent.mid(18, 4), QByteArray::fromHex("00100000"));
    EXPECT_FALSE(page.sendButton()->isEnabled());
    // The stored file keeps what it had.
    EXPECT_EQ(theFPGAFileList().ReadData(theFPGAFileList().IndexOfKey(kUserKey + 1)),
              block(kUserKey + 1, 1));
}

TEST_F(SmartSettingsPage, AcknowledgementsEndTheSendAndAMissingOneTimesOut)
{
    storeUserFile(block(kUserKey, 8));
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    page.setWaits(50, 50);
    page.OnSettingsChosen(kUserKey);
    host.blockPieces = 2;

    page.OnSendScreenParams();
    EXPECT_EQ(page.pendingBlocks(), 2);
    reply(page, 24);
    EXPECT_FALSE(page.sendButton()->isEnabled());
    reply(page, 16);
    EXPECT_TRUE(statusShows(page, u"SetScreenParam"));
    EXPECT_TRUE(page.sendButton()->isEnabled());

    page.OnSendScreenParams();
    reply(page, 16);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return page.sendButton()->isEnabled(); }));
    EXPECT_TRUE(statusShows(page, u"SendTimeOut"));
}

TEST_F(SmartSettingsPage, RenameSendsTheNameAndTimesOutWithoutAnAnswer)
{
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    page.setWaits(50, 50);
    page.deviceNameEdit()->setText(u"Hall"_s);
    page.OnRenameDevice();
    ASSERT_EQ(sendsOf(u"file"_s).size(), 1u);
    EXPECT_EQ(sendsOf(u"file"_s)[0].data, QByteArray("Hall"));
    reply(page, 22);
    EXPECT_TRUE(statusShows(page, u"SuccessfullyModified"));

    page.OnRenameDevice();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return statusShows(page, u"SendTimeOut"); }));
}

TEST_F(SmartSettingsPage, ImportExportAndDeleteGoThroughTheSettingsFiles)
{
    const QString outside = folder.filePath(u"elsewhere.ss"_s);
    ASSERT_TRUE(
        testsupport::writeFile(outside, BuildFPGAFile(block(kUserKey + 5, 4), u"shared"_s)));
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();

    host.files.openPath = folder.filePath(u"broken.ss"_s);
    ASSERT_TRUE(testsupport::writeFile(host.files.openPath, "LX broken"));
    page.OnImportParam();
    EXPECT_EQ(host.files.told, std::vector<QString>{u"IllegalFile"_s});

    host.files.openPath = outside;
    page.OnImportParam();
    EXPECT_EQ(page.selectedKey(), kUserKey + 5);
    EXPECT_EQ(page.settingsButton()->text(), u"shared"_s);
    EXPECT_TRUE(page.deleteButton()->isEnabled());

    host.files.savePath = folder.filePath(u"copy.ss"_s);
    page.OnExportParam();
    EXPECT_EQ(testsupport::readFile(host.files.savePath), testsupport::readFile(outside));

    page.OnDeleteSettings();
    EXPECT_EQ(page.selectedKey(), 0);
    EXPECT_EQ(theFPGAFileList().IndexOfKey(kUserKey + 5), -1);
    // Nothing takes the removed file for the one in use any more (the USB-disk export would).
    EXPECT_EQ(theSmartSettings().settingsKey, 0);
    EXPECT_TRUE(theSmartSettings().parameterFile.isEmpty());
    EXPECT_EQ(theSmartSettings().settingsName, u"default_name"_s);
    EXPECT_EQ(page.settingsButton()->text(), languageText(u"Unselected"));
    // An imported file stays where the user keeps it.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_FALSE(page.deleteButton()->isEnabled());
    EXPECT_FALSE(page.sendButton()->isEnabled());
}

TEST_F(SmartSettingsPage, ExportEndsTheFileInSsAndAsksBeforeReplacingOne)
{
    storeUserFile(block(kUserKey, 4));
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    EXPECT_FALSE(page.exportButton()->isEnabled()) << "nothing chosen to export";
    page.OnSettingsChosen(kUserKey);
    EXPECT_TRUE(page.exportButton()->isEnabled());
    const QByteArray stored = testsupport::readFile(theFPGAFileList().GetPathByKey(kUserKey));

    host.files.savePath = folder.filePath(u"copy"_s);
    const QString written = folder.filePath(u"copy.ss"_s);
    page.OnExportParam();
    EXPECT_EQ(testsupport::readFile(written), stored);
    EXPECT_FALSE(QFile::exists(host.files.savePath));
    EXPECT_TRUE(host.files.asked.empty());

    ASSERT_TRUE(testsupport::writeFile(written, "older"));
    page.OnExportParam();
    EXPECT_EQ(host.files.asked, std::vector<QString>{u"FileExistsReplace "_s + written});
    EXPECT_EQ(testsupport::readFile(written), QByteArray("older"));
    host.files.yes = true;
    page.OnExportParam();
    EXPECT_EQ(testsupport::readFile(written), stored);
}

// A tracing dialog over the page numbers a module of 4 x 2 LEDs scanned 1/2 as the user clicks
// it; once the block is handed over it is closed.
void traceModuleOverPage(TestParamsHost& host, CSmartSettingsPage& page)
{
    CSmartSettings& record = theSmartSettings();
    record.moduleWidth = 4;
    record.moduleHeight = 2;
    record.litRows = 1;
    record.settingsName = u"P10 outdoor"_s;
    CTracingPointDialog tracing(host, record, &page);
    QTimer::singleShot(0, &tracing, [&tracing] {
        for (const auto& [row, column] : {std::pair{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}})
            sendMessage(&tracing, kSmartCellClicked, WPARAM(row), LPARAM(column));
        tracing.reject();
    });
    tracing.exec();
}

TEST_F(SmartSettingsPage, TheWizardsResultStaysChosenAndSendsWhetherSavedOrNot)
{
    struct Case
    {
        const char* what;
        PromptAnswer save;
        bool deletable;
    };
    const Case cases[] = {{"saved as a settings file", PromptAnswer::Yes, true},
                          {"not saved", PromptAnswer::No, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir caseFolder;
        theFPGAFileList() =
            CSmartFileList(caseFolder.filePath(u"app"_s), caseFolder.filePath(u"user"_s));
        theSmartSettings() = CSmartSettings();
        host.smartSends.clear();
        host.files.answer = c.save;
        auto wizard = openWizard();
        CSmartSettingsPage* page = wizard->smartSettingsPage();
        // The controller's own settings name no file here: nothing to send yet, and it says so
        // by a disabled Send.
        reply(*page, 25, block(7, 4));
        EXPECT_TRUE(page->wizardButton()->isEnabled());
        EXPECT_FALSE(page->sendButton()->isEnabled());
        EXPECT_EQ(page->settingsButton()->text(), languageText(u"Unselected"));

        traceModuleOverPage(host, *page);
        ASSERT_EQ(theSmartSettings().settingsKey, kUserKey);
        EXPECT_EQ(page->selectedKey(), kUserKey);
        EXPECT_EQ(page->settingsButton()->text(), u"P10 outdoor"_s);
        EXPECT_EQ(page->deleteButton()->isEnabled(), c.deletable);
        EXPECT_TRUE(page->sendButton()->isEnabled());

        // Opened again, the page still has it; the controller's answer naming no file leaves it.
        wizard.reset();
        wizard = openWizard();
        page = wizard->smartSettingsPage();
        EXPECT_EQ(page->settingsButton()->text(), u"P10 outdoor"_s);
        reply(*page, 25, block(7, 4));
        EXPECT_EQ(page->selectedKey(), kUserKey);
        EXPECT_EQ(page->settingsButton()->text(), u"P10 outdoor"_s);
        ASSERT_TRUE(page->sendButton()->isEnabled());
        host.smartSends.clear();
        page->OnSendScreenParams();
        ASSERT_EQ(sendsOf(u"block"_s).size(), 1u);
        EXPECT_EQ(sendsOf(u"block"_s)[0].data.size(), 48 + 8 * 4);
        EXPECT_EQ(SmartBlockKey(sendsOf(u"block"_s)[0].data), kUserKey);
    }
}

TEST_F(SmartSettingsPage, TheSmartStepRunsTheWizardThroughTheTracingDialog)
{
    auto wizard = openWizard();
    CSmartSettingsPage& page = *wizard->smartSettingsPage();
    // The step shows the record's channel order as it comes up; the one-colour screen of the
    // Smart basic step makes the module single-coloured.
    theSmartSettings().channelOrder[0] = 2;
    wizard->SetTabTitles(*TabTitleKeys(0, true));
    wizard->SelectStep(2);
    ASSERT_EQ(wizard->shownPage(), WizardPage::SmartSettings);
    EXPECT_EQ(page.swatch(0)->backgroundColour(), QColor(0, 255, 0));
    EXPECT_TRUE(page.swatch(1)->isHidden());
    reply(page, 25, block(0, 0));
    ASSERT_TRUE(page.wizardButton()->isEnabled());
    host.smartSends.clear();

    // The pages' answers, given as each page comes up in the modal wizard. A timer does not
    // fire again inside its own slot, so a second one closes the tracing dialog.
    bool tracingShown = false;
    QTimer tracingCloser;
    tracingCloser.setInterval(10);
    QObject::connect(&tracingCloser, &QTimer::timeout, [&] {
        if (auto* tracing = dynamic_cast<CTracingPointDialog*>(QApplication::activeModalWidget())) {
            tracingShown = true;
            tracing->reject();
        }
    });
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* smart = dynamic_cast<CSmartWizardDlg*>(QApplication::activeModalWidget());
        SmartWizardPage* current = smart ? smart->page() : nullptr;
        if (!current)
            return;
        if (auto* basic = dynamic_cast<CSmartBasicInformationPage*>(current)) {
            basic->nameEdit()->setText(u"P10 outdoor"_s);
            basic->widthEdit()->setNumber(32);
        } else if (auto* polarity = dynamic_cast<SmartPolarityPage*>(current)) {
            polarity->picks()->setCurrentIndex(1);
        } else if (auto* scan = dynamic_cast<CSmartScanTypePage*>(current)) {
            scan->litRowsList()->setCurrentIndex(3);
            tracingCloser.start();
        }
        current->OnNext();
    });
    driver.start();
    page.wizardButton()->click();
    driver.stop();
    tracingCloser.stop();

    EXPECT_TRUE(tracingShown);
    const CSmartSettings& record = theSmartSettings();
    EXPECT_EQ(record.settingsName, u"P10 outdoor"_s);
    EXPECT_EQ(record.moduleWidth, 32);
    EXPECT_EQ(record.dataPolarity, 0);
    EXPECT_EQ(record.oePolarity, 0);
    EXPECT_EQ(record.litRows, 8);
    EXPECT_EQ(sendsOf(u"exit"_s).size(), 1u);
    for (const auto& send : host.smartSends) {
        EXPECT_EQ(send.deviceId, u"C1"_s);
        EXPECT_EQ(send.deviceMedium, 0);
    }
}

} // namespace
