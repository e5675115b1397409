// The Smart module wizard's six pages, offscreen with the test host: what each step sends to the
// controller, what it stores in the Smart settings record, where Next and Prev lead, and how
// often the live mode is entered and left.

#include "model/settings/language_table.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_grid.h"
#include "params/smart/smart_page_rules.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_wizard_dlg.h"
#include "params/smart/wizard_pages/smart_basic_information_page.h"
#include "params/smart/wizard_pages/smart_colour_page.h"
#include "params/smart/wizard_pages/smart_data_polarity_page.h"
#include "params/smart/wizard_pages/smart_line_height_page.h"
#include "params/smart/wizard_pages/smart_output_enable_page.h"
#include "params/smart/wizard_pages/smart_scan_type_page.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::TestParamsHost;

namespace {

const QByteArray kEntering =
    SmartBatch({{0x01, 1}, {0x04, 16}, {0x05, 1}, {0x0D, 15}, {0x1F, 0}, {0x20, 0}, {0x21, 0}});
const QByteArray kLeaving = SmartBatch({{0x1F, 0}, {0x20, 0}, {0x01, 0}, {0x02, 1}, {0x21, 0}});

class SmartPages : public testing::Test
{
protected:
    void SetUp() override
    {
        record.deviceId = u"C1"_s;
        record.settingsName = u"module"_s;
    }

    // A wizard whose tracing step is recorded instead of shown, ending as `tracingEnd` says.
    std::unique_ptr<CSmartWizardDlg> openWizard()
    {
        auto wizard = std::make_unique<CSmartWizardDlg>(host, record);
        wizard->setTracingRunner([this](CSmartWizardDlg&) {
            ++tracingRuns;
            return tracingEnd;
        });
        return wizard;
    }
    // Opens the wizard at `step` (the basic page first, as the user would get there) and
    // forgets what was sent so far.
    std::unique_ptr<CSmartWizardDlg> openAt(SmartWizardStep step)
    {
        auto wizard = openWizard();
        if (step != SmartWizardStep::BasicInformation)
            wizard->open(step);
        host.smartSends.clear();
        return wizard;
    }
    std::vector<QByteArray> sentBatches() const
    {
        std::vector<QByteArray> batches;
        for (const auto& send : host.smartSends)
            if (send.kind == u"parameter"_s)
                batches.push_back(send.data);
        return batches;
    }
    int countSent(const QByteArray& batch) const
    {
        const std::vector<QByteArray> batches = sentBatches();
        return int(std::count(batches.begin(), batches.end(), batch));
    }
    int sendsOf(const QString& kind) const
    {
        return int(std::count_if(host.smartSends.begin(), host.smartSends.end(),
                                 [&](const auto& send) { return send.kind == kind; }));
    }
    template<class Page> static Page* pageOf(const CSmartWizardDlg& wizard)
    {
        return dynamic_cast<Page*>(wizard.page());
    }

    testsupport::EnglishTexts english;
    TestParamsHost host;
    CSmartSettings record;
    int tracingRuns = 0;
    CSmartWizardDlg::TracingEnd tracingEnd = CSmartWizardDlg::TracingEnd::Closed;
};

TEST(SmartPageRules, ArrowsAndTypedNumbersStayInRange)
{
    struct Case
    {
        const char* what;
        SmartNumberRule rule;
        int value;
        bool up;
        int stepped;
    };
    const Case cases[] = {
        {"width 64, up", kSmartWidthRule, 64, true, 64},
        {"width 1, down", kSmartWidthRule, 1, false, 1},
        {"width 20, up", kSmartWidthRule, 20, true, 21},
        {"width 70 (out of range), down", kSmartWidthRule, 70, false, 16},
        {"rows 32, up", kSmartRowsRule, 32, true, 32},
        {"rows 1, down", kSmartRowsRule, 1, false, 1},
        {"rows 0, up", kSmartRowsRule, 0, true, 1},
        {"rows 40, down", kSmartRowsRule, 40, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedSmartNumber(c.value, c.up, c.rule), c.stepped) << c.what;
    EXPECT_EQ(CorrectedSmartNumber(65, kSmartWidthRule), 16);
    EXPECT_EQ(CorrectedSmartNumber(0, kSmartWidthRule), 16);
    EXPECT_EQ(CorrectedSmartNumber(64, kSmartWidthRule), 64);
}

TEST(SmartPageRules, ColourChannelByteRepeatsAAndBOnTwoColourModules)
{
    EXPECT_EQ(ColourChannelByte(1, {1, 2, -1, -1}), 0x99);
    EXPECT_EQ(ColourChannelByte(0, {1, 2, 3, 0}), 0x39);
    EXPECT_EQ(NextColourState(1, 1), 0);
    EXPECT_EQ(NextColourState(3, 0), 0);
    EXPECT_EQ(NextColourState(2, 0), 3);
    EXPECT_EQ(NextColourState(0, 2), 0);
}

TEST_F(SmartPages, BasicPageEntersLiveModeAndTheWidthFieldCorrectsItself)
{
    auto wizard = openWizard();
    ASSERT_EQ(sentBatches(), std::vector<QByteArray>{kEntering});
    EXPECT_EQ(kEntering.size(), 49);
    auto* page = pageOf<CSmartBasicInformationPage>(*wizard);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->nameEdit()->text(), u"module"_s);
    EXPECT_EQ(page->widthEdit()->number(), 16);

    page->widthEdit()->setNumber(64);
    page->OnWidthStep(true);
    EXPECT_EQ(page->widthEdit()->text(), u"64"_s);
    page->widthEdit()->setNumber(65);
    page->OnWidthTyped();
    EXPECT_EQ(page->widthEdit()->text(), u"16"_s);
}

TEST_F(SmartPages, BasicPageNextStoresNameAndWidthAndSendsColourTypeAndGeometry)
{
    record.colorType = 1;
    auto wizard = openAt(SmartWizardStep::BasicInformation);
    auto* page = pageOf<CSmartBasicInformationPage>(*wizard);
    page->nameEdit()->clear();
    page->OnNext();
    EXPECT_EQ(host.testPrompts.told, std::vector<QString>{u"InputSmartSettingName"_s});
    EXPECT_TRUE(record.settingsName.isEmpty());
    EXPECT_TRUE(host.smartSends.empty());
    EXPECT_EQ(wizard->page(), page);

    page->nameEdit()->setText(u"P10"_s);
    page->widthEdit()->setNumber(32);
    page->OnNext();
    ASSERT_EQ(sentBatches().size(), 2u);
    // Geometry: height 16, width 32, height 16, width 32 in sending order.
    EXPECT_EQ(sentBatches()[0], QByteArray::fromHex("a516010000"
                                                    "00a5"
                                                    "a50e10201020a5"));
    EXPECT_EQ(record.settingsName, u"P10"_s);
    EXPECT_EQ(record.moduleWidth, 32);
    ASSERT_NE(pageOf<CSmartDataPolarityPage>(*wizard), nullptr);
}

TEST_F(SmartPages, EveryOpeningOfTheBasicPageIsLeftOnceWhenTheWizardEnds)
{
    auto wizard = openWizard();
    pageOf<CSmartBasicInformationPage>(*wizard)->OnNext();
    pageOf<CSmartDataPolarityPage>(*wizard)->OnPrev();
    EXPECT_EQ(countSent(kEntering), 2);
    EXPECT_EQ(sendsOf(u"exit"_s), 0);

    pageOf<CSmartBasicInformationPage>(*wizard)->cancelButton()->click();
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(countSent(kLeaving), 2);
    EXPECT_EQ(sendsOf(u"exit"_s), 2);
    ASSERT_EQ(host.smartSends.back().kind, u"exit"_s);
    wizard.reset();
    EXPECT_EQ(sendsOf(u"exit"_s), 2);
}

TEST_F(SmartPages, WithoutAControllerNothingIsSentButTheChainGoesOn)
{
    record.deviceId = u"id"_s;
    record.colorType = 2;
    record.channelOrder[0] = 3;
    auto wizard = openWizard();
    pageOf<CSmartBasicInformationPage>(*wizard)->widthEdit()->setNumber(40);
    pageOf<CSmartBasicInformationPage>(*wizard)->OnNext();
    pageOf<CSmartDataPolarityPage>(*wizard)->OnNext();
    pageOf<CSmartOutputEnablePage>(*wizard)->OnNext();
    // A single-colour module skips the colour page; its one channel keeps its value.
    ASSERT_NE(pageOf<CSmartLineHeightPage>(*wizard), nullptr);
    EXPECT_EQ(record.channelOrder[0], 3);
    EXPECT_EQ(record.moduleWidth, 40);
    EXPECT_EQ(record.dataPolarity, kSmartNotChosen);
    EXPECT_EQ(record.oePolarity, kSmartNotChosen);
    EXPECT_TRUE(sentBatches().empty());
    EXPECT_TRUE(host.testPrompts.told.empty());
}

TEST_F(SmartPages, DataPolarityAutoSwitchStepsTheStatesAndNextAsksForAPick)
{
    auto wizard = openWizard();
    host.smartSends.clear();
    wizard->open(SmartWizardStep::DataPolarity);
    auto* page = pageOf<CSmartDataPolarityPage>(*wizard);
    EXPECT_EQ(sentBatches().back(), SmartBatch({{0x1F, 0}, {0x06, 0}}));
    EXPECT_TRUE(page->autoSwitching());
    EXPECT_EQ(page->picks()->currentIndex(), 0);
    host.smartSends.clear();

    for (int tick = 0; tick < 3; ++tick)
        page->OnAutoSwitch();
    EXPECT_EQ(sentBatches(),
              (std::vector<QByteArray>{SmartBatch({{0x06, 1}}), SmartBatch({{0x06, 0}}),
                                       SmartBatch({{0x06, 1}})}));
    EXPECT_TRUE(page->stateRadio(1)->isChecked());

    page->OnNext();
    EXPECT_EQ(host.testPrompts.told, std::vector<QString>{u"SelectDataPolarity"_s});
    EXPECT_FALSE(page->autoSwitching());
    EXPECT_EQ(wizard->page(), page);

    host.smartSends.clear();
    page->picks()->setCurrentIndex(2); // "BbrightAoff"
    page->OnNext();
    EXPECT_EQ(record.dataPolarity, 1);
    ASSERT_NE(pageOf<CSmartOutputEnablePage>(*wizard), nullptr);
    EXPECT_EQ(sentBatches().front(), SmartBatch({{0x06, 1}}));
}

TEST_F(SmartPages, OEPageOpensOnAAndSendsThePicksCommands)
{
    record.oePolarity = 1;
    auto wizard = openWizard();
    host.smartSends.clear();
    wizard->open(SmartWizardStep::OutputEnable);
    auto* page = pageOf<CSmartOutputEnablePage>(*wizard);
    EXPECT_EQ(page->stateRadio(1)->text(), u"A"_s);
    EXPECT_TRUE(page->stateRadio(1)->isChecked());
    EXPECT_EQ(page->picks()->currentIndex(), 2);
    EXPECT_EQ(sentBatches(), std::vector<QByteArray>{SmartBatch({{0x07, 1}})});
    page->OnAutoSwitch();
    EXPECT_EQ(sentBatches().back(), SmartBatch({{0x07, 0}}));

    host.smartSends.clear();
    page->picks()->setCurrentIndex(3); // "Unchanged"
    page->OnNext();
    // The colour page that opens then shows state A.
    EXPECT_EQ(sentBatches(), (std::vector<QByteArray>{SmartBatch({{0x07, 0}, {0x05, 0}, {0x04, 4}}),
                                                      SmartBatch({{0x0D, 1}})}));
    EXPECT_EQ(record.oePolarity, 2);
    EXPECT_NE(pageOf<CSmartColourPage>(*wizard), nullptr);
}

TEST_F(SmartPages, SingleColourModulesShowRedEverywhereAndSkipTheColourPage)
{
    record.colorType = 2;
    record.channelOrder[0] = 3;
    auto wizard = openAt(SmartWizardStep::OutputEnable);
    auto* page = pageOf<CSmartOutputEnablePage>(*wizard);
    page->picks()->setCurrentIndex(1);
    page->OnNext();
    EXPECT_EQ(sentBatches(), (std::vector<QByteArray>{
                                 SmartBatch({{0x07, 0}, {0x05, 1}}),
                                 SmartBatch({{0x0D, 1}, {0x08, 0x55}, {0x0D, 15}, {0x1F, 1}})}));
    EXPECT_EQ(record.channelOrder[0], 1);
    auto* lineHeight = pageOf<CSmartLineHeightPage>(*wizard);
    ASSERT_NE(lineHeight, nullptr);
    // Back from the line height page goes to the OE page too.
    lineHeight->OnPrev();
    EXPECT_NE(pageOf<CSmartOutputEnablePage>(*wizard), nullptr);
}

TEST_F(SmartPages, ColourPageShowsTheStatesOfTheColourTypeAndSendsTheChannelByte)
{
    struct Case
    {
        int colorType;
        int visibleLists;
        QByteArray nextBatch;
    };
    const Case cases[] = {
        {1, 2, SmartBatch({{0x08, 0x99}, {0x0D, 15}, {0x1F, 1}})},
        {0, 4, SmartBatch({{0x08, 0x39}, {0x0D, 15}, {0x1F, 1}})},
    };
    for (const Case& c : cases) {
        record = CSmartSettings();
        record.deviceId = u"C1"_s;
        record.colorType = std::uint8_t(c.colorType);
        host.smartSends.clear();
        auto wizard = openAt(SmartWizardStep::Colour);
        auto* page = pageOf<CSmartColourPage>(*wizard);
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(!page->colourList(state)->isHidden(), state < c.visibleLists)
                << "colour type " << c.colorType << " state " << state;
        host.smartSends.clear();
        page->OnAutoSwitch();
        page->OnAutoSwitch();
        EXPECT_EQ(sentBatches(),
                  (std::vector<QByteArray>{SmartBatch({{0x0D, 2}}),
                                           SmartBatch({{0x0D, c.colorType == 1 ? 1u : 4u}})}));
        host.smartSends.clear();
        page->OnNext();
        EXPECT_EQ(sentBatches(), std::vector<QByteArray>{c.nextBatch}) << c.colorType;
        EXPECT_NE(pageOf<CSmartLineHeightPage>(*wizard), nullptr);
    }
    // The hidden lists of a double-colour module store "none picked".
    EXPECT_EQ(record.channelOrder[3], 0);
    record.colorType = 1;
    auto wizard = openAt(SmartWizardStep::Colour);
    pageOf<CSmartColourPage>(*wizard)->OnNext();
    EXPECT_EQ(record.channelOrder[2], 0xFF);
    EXPECT_EQ(record.channelOrder[3], 0xFF);
}

TEST_F(SmartPages, ColourPageRefusesAVisibleListWithoutAPick)
{
    record.colorType = 1;
    record.channelOrder[1] = 3; // blue: a double-colour list has no such entry
    auto wizard = openAt(SmartWizardStep::Colour);
    auto* page = pageOf<CSmartColourPage>(*wizard);
    EXPECT_EQ(page->colourList(1)->currentIndex(), -1);
    page->OnNext();
    EXPECT_EQ(host.testPrompts.told, std::vector<QString>{u"SelectColorChannel"_s});
    EXPECT_EQ(wizard->page(), page);
    EXPECT_TRUE(sentBatches().empty());
    EXPECT_EQ(record.channelOrder[1], 3);

    page->OnPrev();
    // The OE page that opens then shows state A.
    EXPECT_EQ(sentBatches(),
              (std::vector<QByteArray>{SmartBatch({{0x0D, 15}, {0x04, 16}, {0x05, 1}}),
                                       SmartBatch({{0x07, 1}})}));
    EXPECT_NE(pageOf<CSmartOutputEnablePage>(*wizard), nullptr);
}

TEST_F(SmartPages, LineHeightSendsGeometryAndRefusesRowsOutOfRange)
{
    record.moduleWidth = 64;
    auto wizard = openAt(SmartWizardStep::LineHeight);
    auto* page = pageOf<CSmartLineHeightPage>(*wizard);
    EXPECT_TRUE(sentBatches().empty());
    page->rowsEdit()->setNumber(40);
    page->OnNext();
    EXPECT_EQ(host.testPrompts.told, std::vector<QString>{u"SmartNumberRange"_s});
    EXPECT_EQ(record.moduleHeight, 16);

    page->rowsEdit()->setNumber(8);
    page->OnNext();
    EXPECT_EQ(sentBatches(), std::vector<QByteArray>{QByteArray::fromHex("a50e08400840a5"
                                                                         "a52001000000a5")});
    EXPECT_EQ(record.moduleHeight, 8);
    EXPECT_NE(pageOf<CSmartScanTypePage>(*wizard), nullptr);
}

TEST_F(SmartPages, ScanTypeSendsTheScanAndOpensTracing)
{
    struct Case
    {
        int height;
        int litRowsEntry;
        std::uint32_t scan;
    };
    const Case cases[] = {{16, 2, 4}, {8, 4, 0}};
    for (const Case& c : cases) {
        record.moduleHeight = std::uint16_t(c.height);
        auto wizard = openAt(SmartWizardStep::ScanType);
        auto* page = pageOf<CSmartScanTypePage>(*wizard);
        page->litRowsList()->setCurrentIndex(c.litRowsEntry);
        const int runsBefore = tracingRuns;
        page->OnNext();
        ASSERT_FALSE(sentBatches().empty());
        EXPECT_EQ(sentBatches().front(),
                  SmartBatch({{0x21, 1}, {0x04, c.scan}, {0x20, 0}, {0x1F, 0}, {0x0F, 0}}))
            << c.height;
        EXPECT_EQ(tracingRuns, runsBefore + 1);
        // The tracing dialog closed: the wizard is over and the live mode left.
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        EXPECT_EQ(sendsOf(u"exit"_s), 1);
    }
}

TEST_F(SmartPages, ScanTypeWithoutAPickStaysAndTracingPrevComesBack)
{
    record.litRows = 3;
    auto wizard = openAt(SmartWizardStep::ScanType);
    auto* page = pageOf<CSmartScanTypePage>(*wizard);
    EXPECT_EQ(page->litRowsList()->currentIndex(), -1);
    page->OnNext();
    EXPECT_EQ(wizard->page(), page);
    EXPECT_TRUE(host.testPrompts.told.empty());
    EXPECT_EQ(tracingRuns, 0);

    tracingEnd = CSmartWizardDlg::TracingEnd::Prev;
    page->litRowsList()->setCurrentIndex(0);
    page->OnNext();
    EXPECT_EQ(record.litRows, 1);
    EXPECT_NE(pageOf<CSmartScanTypePage>(*wizard), nullptr);
    EXPECT_EQ(sendsOf(u"exit"_s), 0);
    pageOf<CSmartScanTypePage>(*wizard)->OnPrev();
    EXPECT_EQ(sentBatches().back(), SmartBatch({{0x20, 0}}));
    EXPECT_NE(pageOf<CSmartLineHeightPage>(*wizard), nullptr);
}

} // namespace
