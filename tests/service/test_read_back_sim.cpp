// Screen parameters sent to the simulated controller come back, field for field, through the
// wizard's read-back page inside a real main frame and through `lxtool read-back`.

#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "controls/read_only_edit.h"
#include "model/project/controller_models.h"
#include "params/pages/advanced_page.h"
#include "params/pages/basic_page.h"
#include "params/pages/read_back_page.h"
#include "params/pages/unit_step_edit.h"
#include "params/wizard/screen_param_wizard.h"
#include "protocol/packet_type.h"
#include "service/reply_texts.h"
#include "shell/frame/commands/windows/params_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/reply_hub.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fields sent, as `lxtool screen-params` takes them, and as the read-back prints them: every
// reported field but the cross shape, which a plain screen's controller reports as 0.
const QStringList kSentFields = {
    u"DataPola=1"_s, u"Use138=0"_s,     u"color=1"_s,      u"OEPola=0"_s,    u"width=256"_s,
    u"height=64"_s,  u"ScanMode=11"_s,  u"DataMirror=1"_s, u"Frequency=3"_s, u"Ghosting=70"_s,
    u"Optimize=9"_s, u"BtnSetting=1"_s, u"ClkDelay=1"_s,   u"nUnitID=800"_s,
};

QStringList expectedRecord()
{
    QStringList lines = {u"CardType 24"_s};
    for (const QString& field : kSentFields)
        lines.append(QString(field).replace(u'=', u' '));
    lines.append(u"m_ScreenType 0"_s);
    for (const char* rectangle : {"m_nTopx", "m_nTopy", "m_nTopWidth", "m_nTopHeight", "m_nCenterX",
                                  "m_nCenterY", "m_nCenterWidth", "m_nCenterHeight", "m_nDownX",
                                  "m_nDownY", "m_nDownWidth", "m_nDownHeight"})
        lines.append(QLatin1String(rectangle) + u" 0"_s);
    return lines;
}

// The sent fields set in `params`.
void setSentFields(ScreenInfo& params)
{
    params.dataPolarity = 1;
    params.useRowDecoder = 0;
    params.color = 1;
    params.outputEnablePolarity = 0;
    params.width = 256;
    params.height = 64;
    params.scanMode = 11;
    params.dataMirror = 1;
    params.frequencyIndex = 3;
    params.ghosting = 70;
    params.optimize = 9;
    params.buttonSetting = 1;
    params.clockDelay = 1;
    params.unitBoardId = 800;
    params.useDefaultAdvancedSetting = 0;
}

using testsupport::NetworkScreenProject;
using testsupport::toolReport;

TEST(LxtoolReadBack, TheParametersSentComeBackFieldForField)
{
    NetworkScreenProject p(u"medium=net"_s);
    ASSERT_TRUE(p.ready());
    const testsupport::ToolRun sent = p.run(u"screen-params"_s, kSentFields);
    ASSERT_EQ(sent.exitCode, 0) << toolReport(sent);
    const testsupport::ToolRun read = p.run(u"read-back"_s);
    ASSERT_EQ(read.exitCode, 0) << toolReport(read);
    EXPECT_EQ(read.lines(), expectedRecord());
}

TEST(LxtoolReadBack, NoAnswerIsAFailure)
{
    NetworkScreenProject p(u"medium=net,withhold=1"_s);
    ASSERT_TRUE(p.ready());
    const testsupport::ToolRun read = p.run(u"read-back"_s);
    EXPECT_EQ(read.exitCode, 1) << toolReport(read);
    EXPECT_TRUE(read.lines().isEmpty()) << toolReport(read);
}

TEST(MainFrameReadBack, TheFrequencyAControllerKeepsReadsAsTheScreensPosition)
{
    struct Case
    {
        int reported;
        int position;
    };
    for (const Case& c : {Case{100, 3}, Case{200, 8}, Case{5, 5}, Case{12, 8}}) {
        ScreenInfo reply;
        reply.frequencyIndex = c.reported;
        ScreenInfo screen;
        TakeReadBackParameters(reply, 225, screen);
        EXPECT_EQ(screen.frequencyIndex, c.position) << c.reported;
    }
}

TEST(ReadBackPageInTheProgram, WhatTheAdvancedPageSentComesBackAndUseReloadsThePages)
{
    testsupport::ServiceFrame f({u"medium=net"_s});
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumEthernet);
    f.app().devices().networkDevices().push_back(CNetworkDevice{});
    FrameParamsHost host(f.frame());
    CScreenParamWizard wizard(host, 0, 0);
    auto* page = dynamic_cast<CReadBackPage*>(wizard.page(WizardPage::ReadBack));
    ASSERT_NE(page, nullptr);
    const auto idle = [&] { return !f.frame().activity().isBusy(); };

    setSentFields(wizard.params());
    wizard.advancedPage()->OnSendScreenParams();
    ASSERT_TRUE(f.simulator()->waitForLine(u"saved 1 params"_s, 10000));
    ASSERT_TRUE(testsupport::processEventsUntil(idle, 15000));

    // The wizard goes back to a screen's defaults; Yes to the question takes what came back.
    const ScreenInfo sent = wizard.params();
    // With the advanced defaults in use the advanced page would put its own options back.
    ScreenInfo defaults;
    defaults.useDefaultAdvancedSetting = 0;
    wizard.params() = defaults;
    wizard.LoadPages();
    f.prompts.answerYes = true;
    page->readBackButton()->click();
    ASSERT_TRUE(
        testsupport::processEventsUntil([&] { return page->useButton()->isEnabled(); }, 15000));
    EXPECT_TRUE(testsupport::processEventsUntil(idle, 5000));
    EXPECT_EQ(page->field(7)->text(), u"100HZ"_s);
    EXPECT_EQ(page->field(2)->text(), u"256"_s);

    const ScreenInfo& taken = wizard.params();
    EXPECT_EQ(taken.cardType, sent.cardType);
    EXPECT_EQ(taken.dataPolarity, sent.dataPolarity);
    EXPECT_EQ(taken.useRowDecoder, sent.useRowDecoder);
    EXPECT_EQ(taken.color, sent.color);
    EXPECT_EQ(taken.outputEnablePolarity, sent.outputEnablePolarity);
    EXPECT_EQ(taken.width, sent.width);
    EXPECT_EQ(taken.height, sent.height);
    EXPECT_EQ(taken.scanMode, sent.scanMode);
    EXPECT_EQ(taken.dataMirror, sent.dataMirror);
    EXPECT_EQ(taken.frequencyIndex, sent.frequencyIndex);
    EXPECT_EQ(taken.ghosting, sent.ghosting);
    EXPECT_EQ(taken.optimize, sent.optimize);
    EXPECT_EQ(taken.buttonSetting, sent.buttonSetting);
    EXPECT_EQ(taken.clockDelay, sent.clockDelay);
    EXPECT_EQ(taken.unitBoardId, sent.unitBoardId);
    // The pages show the parameters taken.
    EXPECT_EQ(wizard.basicPage()->widthEdit()->text(), u"256"_s);

    // An answer of the second family is read as that family's: its 0 is an acceptance.
    const auto withoutTime = [](const QString& text) {
        return text.mid(text.indexOf(u':', 6) + 1);
    };
    sendMessage(page, WM_DEVICE_REPLY2, 4, 0);
    EXPECT_EQ(withoutTime(page->statusLine()->text()), withoutTime(DescribeReplyStatus(0, 4).text));
    EXPECT_NE(withoutTime(DescribeReplyStatus(0, 4).text),
              withoutTime(DescribeReplyCode(4, 0).text));
}

} // namespace
