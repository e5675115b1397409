// The read-back page of the screen parameter wizard: the record it keeps apart from the wizard's
// parameters, what it shows, and Use, Import and Export, driven through a test host.

#include "controls/buttons/state_button.h"
#include "controls/colour_label.h"
#include "controls/read_only_edit.h"
#include "model/image/screen_image.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/screen_config_file.h"
#include "params/pages/basic_page.h"
#include "params/pages/read_back_page.h"
#include "params/pages/read_back_record.h"
#include "params/pages/unit_step_edit.h"
#include "params/wizard/screen_param_wizard.h"
#include "protocol/packet_type.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/params/params_test_models.h"
#include "tests/support/widget_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An "HS" reply of 225 bytes as a controller sends it: model 24, 64 x 48 full colour, scan mode
// 11, the frequency byte as the controller keeps it.
QByteArray controllerReply(int frequencyByte)
{
    QByteArray bytes(225, '\0');
    bytes[0] = 'H';
    bytes[1] = 'S';
    bytes[2] = char(kOrdinaryModel);
    bytes[3] = char(70); // ghosting
    bytes[5] = char(frequencyByte);
    bytes[6] = char(9);   // optimisation
    bytes[19] = char(64); // width
    bytes[21] = char(48); // height
    bytes[22] = char(2);  // colour
    bytes[23] = char(1);  // data polarity
    bytes[25] = char(11); // scan mode
    return bytes;
}

class AnsweringPrompts : public testsupport::TestParamsPrompts
{
public:
    bool answerYes = false;
    QString openPath;
    QString savePath;
    std::vector<QString> asked;

    bool AskYesNo(QWidget*, const QString& key, const QString&) override
    {
        asked.push_back(key);
        return answerYes;
    }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString&) override { return openPath; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return savePath; }
};

class ReadBackHost : public testsupport::TestParamsHost
{
public:
    bool serialFound = false;
    bool networkFound = false;
    AnsweringPrompts answers;
    // The program's own message boxes instead of the recorded answers.
    bool desktop = false;

    bool hasSerialControllers() const override { return serialFound; }
    bool hasNetworkControllers() const override { return networkFound; }
    UserPrompts& prompts() override { return desktop ? desktopPrompts() : answers; }
};

class ReadBack : public testing::Test
{
protected:
    void SetUp() override
    {
        host.resources = testsupport::programResources();
        CScreen* screen = host.doc.AddScreen();
        screen->communicationType = kMediumEthernet;
        host.selectedScreen = 0;
        host.networkFound = true;
        wizard = std::make_unique<CScreenParamWizard>(host, 0, 0);
        page = dynamic_cast<CReadBackPage*>(wizard->page(WizardPage::ReadBack));
        ASSERT_NE(page, nullptr);
    }
    void deliver(MessageId id, const QByteArray& bytes = {}, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        sendMessage(page, id, wParam ? wParam : WPARAM(bytes.size()), lParam,
                    id == WM_DEVICE_DATA ? std::any(bytes) : std::any());
    }
    QStringList shownFields() const
    {
        QStringList texts;
        for (int index = 0; index < CReadBackPage::kFieldCount; ++index)
            texts.append(page->field(index)->text());
        return texts;
    }

    testsupport::EnglishTexts english;
    ReadBackHost host;
    std::unique_ptr<CScreenParamWizard> wizard;
    CReadBackPage* page = nullptr;
};

TEST(ReadBackFrequency, TheValueAControllerKeepsReadsAsItsPosition)
{
    struct Case
    {
        int reported;
        int position;
    };
    const Case cases[] = {{0, 0}, {60, 1}, {100, 3}, {200, 8}, {5, 5},
                          {8, 8}, {12, 8}, {-1, 8},  {255, 8}, {99, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadBackFrequency(c.reported), c.position) << c.reported;
    // Every position survives its way through the screen header and back.
    for (int position = 0; position <= 8; ++position)
        EXPECT_EQ(ReadBackFrequency(int(FrequencyCode(position))), position);
}

TEST(ReadBackRecord, AReplyBringsOnlyTheReportedFields)
{
    ReadBackRecord record;
    ScreenInfo& info = record.info();
    info.programMemory = 1;
    info.useDefaultAdvancedSetting = 0;
    info.buttonSetting2 = 2;
    info.disableBrightnessAdjustment = 1;
    info.strobeDelay = 5;
    ASSERT_TRUE(record.TakeReply(controllerReply(12)));
    EXPECT_EQ(info.frequencyIndex, 8);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.color, 2);
    EXPECT_EQ(info.dataPolarity, 1);
    EXPECT_EQ(info.scanMode, 11);
    EXPECT_EQ(info.ghosting, 70);
    EXPECT_EQ(info.optimize, 9);
    EXPECT_EQ(info.programMemory, 1);
    EXPECT_EQ(info.useDefaultAdvancedSetting, 0);
    EXPECT_EQ(info.buttonSetting2, 2);
    EXPECT_EQ(info.disableBrightnessAdjustment, 1);
    EXPECT_EQ(info.strobeDelay, 5);

    // A reply that does not parse changes nothing.
    const auto before = record.fieldValues();
    EXPECT_FALSE(record.TakeReply("XS" + controllerReply(0).mid(2)));
    EXPECT_FALSE(record.TakeReply(controllerReply(0).left(26)));
    EXPECT_EQ(record.fieldValues(), before);

    // Use copies the same fields and keeps the wizard's others.
    ScreenInfo params;
    params.programMemory = 0;
    params.strobeDelay = 3;
    params.crossTopWidth = 99;
    record.UseIn(params);
    EXPECT_EQ(params.width, 64);
    EXPECT_EQ(params.frequencyIndex, 8);
    EXPECT_EQ(params.crossTopWidth, 0);
    EXPECT_EQ(params.programMemory, 0);
    EXPECT_EQ(params.strobeDelay, 3);
}

TEST(ReadBackRecord, TheFieldsComeInTheirCopyOrder)
{
    ReadBackRecord record;
    const auto values = record.fieldValues();
    ASSERT_EQ(values.size(), 28);
    EXPECT_EQ(values.first().first, u"CardType"_s);
    EXPECT_EQ(values[1].first, u"DataPola"_s);
    EXPECT_EQ(values[15].first, u"m_ScreenType"_s);
    EXPECT_EQ(values.last().first, u"m_nDownHeight"_s);
}

TEST_F(ReadBack, TheFieldsShowTheRecordAndAPositionOutsideItsListShowsNothing)
{
    struct Case
    {
        int memory;
        int colour;
        int frequency;
        int clkDelay;
        QStringList shown;
    };
    const Case cases[] = {
        {0,
         2,
         3,
         1,
         {u"Tarnis-124"_s, u"Full colour"_s, u"64"_s, u"48"_s, u"Positive"_s, u"Negative"_s,
          u"2M"_s, u"100HZ"_s, u"Positive"_s, u"9"_s, u"1/4 scan, type 11"_s}},
        {1,
         3,
         9,
         2,
         {u"Tarnis-124"_s, u""_s, u"64"_s, u"48"_s, u"Positive"_s, u"Negative"_s, u"8M"_s, u""_s,
          u""_s, u"9"_s, u"1/4 scan, type 11"_s}},
    };
    for (const Case& c : cases) {
        ReadBackRecord record;
        ASSERT_TRUE(record.TakeReply(controllerReply(0)));
        ScreenInfo& info = record.info();
        info.programMemory = c.memory;
        info.color = c.colour;
        info.frequencyIndex = c.frequency;
        info.clockDelay = c.clkDelay;
        info.outputEnablePolarity = 0;
        const ReadBackTexts texts = record.texts();
        const QStringList shown = {texts.module,   texts.color,        texts.width,
                                   texts.height,   texts.dataPolarity, texts.oePolarity,
                                   texts.memory,   texts.frequency,    texts.signalDelay,
                                   texts.optimize, texts.scanMode};
        EXPECT_EQ(shown, c.shown) << c.memory;
    }
    ReadBackRecord record;
    record.info().programMemory = 2;
    EXPECT_EQ(record.texts().memory, u"0M"_s);
}

TEST_F(ReadBack, ReadBackAsksTheControllerOnlyWhenTheScreensMediumHasOne)
{
    struct Case
    {
        int medium;
        bool serialFound;
        bool networkFound;
        QString refusal; // empty: operation 7 goes out
    };
    const Case cases[] = {
        {kMediumSerial, false, true, u"SerialPortIsClosed"_s},
        {kMediumEthernet, true, false, u"CannotFindNetWordDrive"_s},
        {kMediumRelay, true, false, u"CannotFindNetWordDrive"_s},
        {kMediumSerial, true, false, {}},
        {kMediumEthernet, false, true, {}},
        {kMediumWifi, false, false, {}},
    };
    for (const Case& c : cases) {
        host.doc.GetScreen(0)->communicationType = c.medium;
        host.serialFound = c.serialFound;
        host.networkFound = c.networkFound;
        host.sentFiles.clear();
        host.answers.told.clear();
        page->readBackButton()->click();
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(host.sentFiles.size(), 1u) << c.medium;
            EXPECT_EQ(host.sentFiles[0].operation, 7);
            EXPECT_TRUE(host.sentFiles[0].parameter.isEmpty());
            EXPECT_EQ(host.sentFiles[0].replyWindow, page);
            EXPECT_TRUE(host.answers.told.empty());
        } else {
            EXPECT_TRUE(host.sentFiles.empty()) << c.medium;
            EXPECT_EQ(host.answers.told, std::vector<QString>{c.refusal}) << c.medium;
        }
    }
    host.selectedScreen = -1;
    host.sentFiles.clear();
    page->readBackButton()->click();
    EXPECT_TRUE(host.sentFiles.empty());
    EXPECT_EQ(host.answers.told.back(), u"PleaseSelectAFile"_s);
}

TEST_F(ReadBack, AReadBackIsShownAndOnlyUseChangesTheWizardsParameters)
{
    ScreenInfo& params = wizard->params();
    params.programMemory = 1;
    params.buttonSetting2 = 2;
    // With the advanced defaults in use the advanced page would put its own options back.
    params.useDefaultAdvancedSetting = 0;
    const int widthBefore = params.width;
    EXPECT_FALSE(page->useButton()->isEnabled());

    deliver(WM_DEVICE_DATA, controllerReply(100));
    EXPECT_EQ(host.operationsEnded, 1);
    EXPECT_TRUE(page->useButton()->isEnabled());
    EXPECT_EQ(page->field(7)->text(), u"100HZ"_s);
    EXPECT_EQ(page->field(2)->text(), u"64"_s);
    EXPECT_FALSE(page->use138()->isChecked());
    EXPECT_TRUE(page->statusLine()->text().endsWith(languageText(u"ParametersReadbackSuccess")));
    EXPECT_EQ(page->statusLine()->textColour(), QColor(30, 153, 67));
    // Answered No: the wizard keeps its parameters.
    EXPECT_EQ(host.answers.asked, std::vector<QString>{u"UseParams"_s});
    EXPECT_EQ(params.width, widthBefore);

    page->useButton()->click();
    EXPECT_EQ(params.width, 64);
    EXPECT_EQ(params.height, 48);
    EXPECT_EQ(params.frequencyIndex, 3);
    EXPECT_EQ(params.scanMode, 11);
    EXPECT_EQ(params.programMemory, 1);
    EXPECT_EQ(params.buttonSetting2, 2);
    // The pages show the parameters taken.
    EXPECT_EQ(wizard->basicPage()->widthEdit()->text(), u"64"_s);

    // Yes takes the record at once.
    host.answers.answerYes = true;
    deliver(WM_DEVICE_DATA, controllerReply(60));
    EXPECT_EQ(params.frequencyIndex, 1);
}

TEST_F(ReadBack, TheQuestionAfterAReadBackIsAPlainQuestion)
{
    host.desktop = true;
    const int widthBefore = wizard->params().width;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    testsupport::onNextModalWindow([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    deliver(WM_DEVICE_DATA, controllerReply(100));
    EXPECT_EQ(text, u"Use These Parameters?"_s);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(wizard->params().width, widthBefore);
}

TEST_F(ReadBack, AReplyThatDoesNotParseStillEndsTheOperation)
{
    deliver(WM_DEVICE_DATA, QByteArray("HX"));
    deliver(WM_DEVICE_DATA, controllerReply(0).left(20));
    EXPECT_EQ(host.operationsEnded, 2);
    EXPECT_FALSE(page->useButton()->isEnabled());
    EXPECT_TRUE(page->field(0)->text().isEmpty());
    EXPECT_TRUE(host.answers.asked.empty());
}

TEST_F(ReadBack, OperationRepliesOfBothFamiliesAreShown)
{
    for (MessageId id : {WM_DEVICE_REPLY, WM_DEVICE_REPLY2}) {
        const int ended = host.operationsEnded;
        sendMessage(page, id, 4, 0);
        EXPECT_EQ(page->statusLine()->text(), u"reply 4 0"_s) << id;
        EXPECT_EQ(host.operationsEnded, ended + 1) << id;
    }
    // The main frame ends an operation whose answer did not come itself.
    const int ended = host.operationsEnded;
    sendMessage(page, WM_DEVICE_REPLY, ReplyTimeoutCode, 0);
    EXPECT_EQ(host.operationsEnded, ended);
}

TEST_F(ReadBack, UseOfASmartModelShowsTheFirstStep)
{
    wizard->SelectStep(3);
    QByteArray reply = controllerReply(0);
    reply[2] = char(kSmartModel);
    deliver(WM_DEVICE_DATA, reply);
    page->useButton()->click();
    EXPECT_EQ(wizard->params().cardType, kSmartModel);
    EXPECT_EQ(wizard->shownPage(), WizardPage::Module);
}

TEST_F(ReadBack, ImportFillsTheRecordAndAFileOfAnotherKindIsRefused)
{
    QTemporaryDir folder;
    ScreenInfo saved;
    saved.width = 320;
    saved.height = 96;
    saved.dataPolarity = 1;
    const QString config = folder.filePath(u"screen.srcd"_s);
    ASSERT_EQ(WriteScreenConfigFile(config, saved), 1);
    const QString other = folder.filePath(u"other.srcd"_s);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a configuration");
    file.close();

    host.answers.openPath = other;
    page->importButton()->click();
    EXPECT_FALSE(page->useButton()->isEnabled());
    EXPECT_TRUE(page->statusLine()->text().endsWith(languageText(kNotScreenConfigKey)));
    EXPECT_EQ(page->statusLine()->textColour(), QColor(255, 0, 0));

    const int widthBefore = wizard->params().width;
    host.answers.openPath = config;
    page->importButton()->click();
    EXPECT_TRUE(page->useButton()->isEnabled());
    EXPECT_EQ(page->field(2)->text(), u"320"_s);
    EXPECT_EQ(page->record().info().dataPolarity, 1);
    EXPECT_EQ(wizard->params().width, widthBefore);
}

TEST_F(ReadBack, ExportWritesTheWizardsParametersNotTheRecord)
{
    QTemporaryDir folder;
    deliver(WM_DEVICE_DATA, controllerReply(0));
    wizard->params().width = 256;
    host.answers.savePath = folder.filePath(u"out.srcd"_s);
    page->exportButton()->click();
    ScreenInfo written;
    written.width = 1;
    ASSERT_EQ(LoadScreenConfigFile(host.answers.savePath, written), ScreenConfigForm::Xml);
    EXPECT_EQ(written.width, 256);

    // A file that cannot be written is said so.
    host.answers.savePath = folder.filePath(u"missing/out.srcd"_s);
    page->exportButton()->click();
    EXPECT_FALSE(QFile::exists(host.answers.savePath));
    EXPECT_TRUE(page->statusLine()->text().contains(languageText(kScreenConfigNotSavedKey)));
}

TEST_F(ReadBack, EveryPageOfTheWizardHasTheWindowBackground)
{
    for (int which = 0; which <= int(WizardPage::None); ++which) {
        QWidget* shown = wizard->page(WizardPage(which));
        EXPECT_TRUE(shown->autoFillBackground()) << which;
        EXPECT_EQ(shown->palette().color(QPalette::Window), shown->palette().color(QPalette::Base))
            << which;
    }
}

} // namespace
