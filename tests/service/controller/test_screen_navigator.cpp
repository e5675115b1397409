// The screen navigator panel: the screen summary, the display and clear commands against the
// simulator on loopback, the repeated send and the advert cycle.

#include "comm/comm_library.h"
#include "comm/device_records.h"
#include "controls/windows/html_window.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/system_settings.h"
#include "protocol/command_packets.h"
#include "service/controller/screen_navigator.h"
#include "service/controller/screen_navigator_form.h"
#include "service/found_controllers.h"
#include "shell/app/application.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/property_pane.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

using testsupport::processEventsUntil;

TEST(ScreenSummary, NamesModelSizeColourAndMediaWithTheirPunctuation)
{
    testsupport::loadEnglishTexts();
    ScreenInfo screen;
    screen.cardType = 24;
    screen.width = 320;
    screen.height = 64;
    screen.color = 2;
    EXPECT_EQ(ScreenSummaryText(screen).toStdString(),
              "  Model:Tarnis-124\n\n  Width:320\n\nHeight:64\n\nScreen colour: Full colour\n\n"
              "Communication mode:Serial port,USB disk");

    struct Case
    {
        int cardType;
        int color;
        QString colourLine; // empty: none
        QString media;      // what follows "Communication mode:"
    };
    const Case cases[] = {
        {0, 0, u"Screen colour: Single colour\n\n"_s, u"Serial port"_s},
        {3, 1, u"Screen colour: Two colours\n\n"_s, u"Ethernet\n"_s},
        {14, 3, {}, u"USB disk,Ethernet\n"_s},
        {34, -1, {}, u"Serial port,USB disk,Ethernet\n"_s},
        {35, 2, u"Screen colour: Full colour\n\n"_s, u"USB disk,WIFI\n"_s},
        // A model the table does not know: no name and no media.
        {9, 0, u"Screen colour: Single colour\n\n"_s, {}},
    };
    for (const Case& c : cases) {
        screen.cardType = c.cardType;
        screen.color = c.color;
        screen.width = 128;
        screen.height = 32;
        const QString expected = u"  Model:"_s + cardTypeName(c.cardType) +
                                 u"\n\n  Width:128\n\nHeight:32\n\n"_s + c.colourLine +
                                 u"Communication mode:"_s + c.media;
        EXPECT_EQ(ScreenSummaryText(screen).toStdString(), expected.toStdString()) << c.cardType;
    }
}

TEST(FoundControllers, OnlyAMediumWithoutAFoundControllerIsRefused)
{
    struct Case
    {
        int medium;
        bool serialFound;
        bool networkFound;
        QString refusal;
    };
    const Case cases[] = {
        {kMediumSerial, false, true, u"SerialPortIsClosed"_s},
        {kMediumSerial, true, false, {}},
        {kMediumRelay, true, false, u"CannotFindNetWordDrive"_s},
        {kMediumEthernet, true, false, u"CannotFindNetWordDrive"_s},
        {kMediumEthernet, false, true, {}},
        // Left to the send, which says why it cannot reach them.
        {kMediumUnset, false, false, {}},
        {kMediumWifi, false, false, {}},
        {kMediumUsbDisk, false, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoundControllerRefusal(c.medium, c.serialFound, c.networkFound), c.refusal)
            << c.medium;
}

TEST(ScreenSummary, RepeatPeriodIsAtLeastOneSecond)
{
    const std::pair<QString, std::optional<int>> cases[] = {
        {u""_s, std::nullopt},
        {u"0"_s, std::nullopt},
        {u"00"_s, std::nullopt},
        {u"-3"_s, std::nullopt},
        {u"x"_s, std::nullopt},
        {u"1"_s, 1},
        {u"5"_s, 5},
        {u" 12 "_s, 12},
    };
    for (const auto& [text, period] : cases)
        EXPECT_EQ(RepeatPeriodFromText(text), period) << text.toStdString();
}

TEST(ScreenSummary, AdvertCycleWrapsAndFollowsAShorterList)
{
    const QList<AdvertSlide> three = {{u"a"_s, {}}, {u"b"_s, {}}, {u"c"_s, {}}};
    AdvertCycle cycle;
    QStringList shown;
    for (int i = 0; i < 4; ++i)
        shown << cycle.step(three)->picture;
    EXPECT_EQ(shown, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"a"_s}));
    cycle.next = 5;
    EXPECT_EQ(cycle.step(three.mid(0, 2))->picture, u"b"_s);
    EXPECT_FALSE(cycle.step({}).has_value());
}

CScreenNavigator& navigator(testsupport::ServiceFrame& f)
{
    auto* panel = dynamic_cast<CScreenNavigator*>(f.frame().propertyPane()->screenPanel());
    EXPECT_TRUE(panel);
    return *panel;
}

// Records what the main frame hands to the library and passes it on.
class PassingRecorder
{
public:
    explicit PassingRecorder(CLumexaApp& app)
    {
        app.SetPacketSender([this, &app](const PacketType& packet, std::optional<bool> firmware) {
            if (packet.data != MakeCmdPacket11())
                sent.push_back(packet.data);
            if (firmware)
                app.comm().SendPacket(packet, *firmware);
            else
                app.comm().SendPacket(packet);
        });
    }
    std::vector<QByteArray> sent;
};

TEST(ScreenNavigator, DisplayOnOffAndClearReachTheController)
{
    testsupport::ServiceFrame f({u"medium=net"_s}, {u"--verbose"_s});
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumEthernet, 24);
    CScreenNavigator& panel = navigator(f);
    PassingRecorder recorder(f.app());

    // No card was found on the network yet: nothing goes out.
    panel.OnOpenScreen();
    ASSERT_EQ(f.prompts.told.size(), 1u);
    EXPECT_EQ(f.prompts.told[0].key, u"CannotFindNetWordDrive"_s);
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_FALSE(f.frame().activity().isBusy());

    f.app().devices().networkDevices().push_back(CNetworkDevice{});
    struct Step
    {
        std::function<void()> press;
        QByteArray frame;
        QString line;
    };
    const Step steps[] = {
        {[&] { panel.OnOpenScreen(); }, MakeCmdPacket13A4(DialectEthernet, ControlScreenOn),
         u"request 1 code=0x13 w1=100 "_s},
        {[&] { panel.OnCloseScreen(); }, MakeCmdPacket13A4(DialectEthernet, ControlScreenOff),
         u"request 1 code=0x13 w1=101 "_s},
        {[&] { panel.OnClearDisplay(); }, MakeCmdPacket12A3(DialectEthernet),
         u"request 1 code=0x12 "_s},
    };
    f.prompts.answerYes = true;
    for (const Step& step : steps) {
        const int before = f.simulator()->countLines(step.line);
        recorder.sent.clear();
        step.press();
        ASSERT_EQ(recorder.sent.size(), 1u);
        EXPECT_EQ(recorder.sent[0], step.frame);
        EXPECT_TRUE(f.frame().activity().isBusy());
        // The controller answers; the main frame takes the reply and ends the operation.
        ASSERT_TRUE(processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 10000));
        ASSERT_TRUE(
            processEventsUntil([&] { return f.simulator()->countLines(step.line) > before; }, 5000))
            << f.simulator()->lines().join(u'\n').toStdString();
    }
    EXPECT_EQ(f.simulator()->countLines(u"refused"_s), 0);
    EXPECT_EQ(f.prompts.asked, (std::vector<QString>{u"DeleteThisData"_s}));

    // A clear answered No sends nothing.
    f.prompts.answerYes = false;
    recorder.sent.clear();
    panel.OnClearDisplay();
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_FALSE(f.frame().activity().isBusy());
}

TEST(ScreenNavigator, SerialScreenWithoutControllerIsRefused)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumSerial, 24);
    PassingRecorder recorder(f.app());
    navigator(f).OnCloseScreen();
    ASSERT_EQ(f.prompts.told.size(), 1u);
    EXPECT_EQ(f.prompts.told[0].key, u"SerialPortIsClosed"_s);
    EXPECT_TRUE(recorder.sent.empty());
}

TEST(ScreenNavigator, RepeatSendStartsOnlyWithAPeriodOfOneSecondOrMore)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumEthernet, 24);
    // A program that shows its border: the screen goes without a question.
    testsupport::borderPrograms(f.app().document(), 0, 1);
    CScreenNavigator& panel = navigator(f);
    std::vector<QByteArray> sent;
    f.app().SetPacketSender(
        [&](const PacketType& packet, std::optional<bool>) { sent.push_back(packet.data); });

    for (const QString& period : {u""_s, u"0"_s}) {
        panel.periodEdit()->setText(period);
        panel.OnRepeatSend();
        ASSERT_FALSE(f.prompts.told.empty());
        EXPECT_EQ(f.prompts.told.back().key, u"RepeatPeriodTooShort"_s);
        EXPECT_FALSE(f.host().repeatSendRunning());
        EXPECT_FALSE(f.frame().activity().isBusy());
    }
    EXPECT_TRUE(sent.empty());
    const std::size_t refusals = f.prompts.told.size();

    panel.periodEdit()->setText(u"5"_s);
    panel.OnRepeatSend();
    EXPECT_EQ(f.prompts.told.size(), refusals);
    EXPECT_TRUE(f.host().repeatSendRunning());
    EXPECT_EQ(f.host().repeatSendInterval_ms(), 5000);
    // The screen goes out at once.
    EXPECT_FALSE(sent.empty());
    panel.OnStopRepeatSend();
    EXPECT_FALSE(f.host().repeatSendRunning());

    // A period beyond what the timer can count waits as long as it can, never less.
    f.frame().activity().EndDeviceOperation();
    panel.periodEdit()->setText(u"3000000"_s);
    panel.OnRepeatSend();
    EXPECT_EQ(f.host().repeatSendInterval_ms(), INT_MAX);
    panel.OnStopRepeatSend();
}

TEST(ScreenNavigator, AdvertBoxCyclesThePicturesAndOpensTheLinkOnShow)
{
    QTemporaryDir folder;
    QList<AdvertSlide> slides;
    for (const auto& [name, colour] : {std::pair{u"red"_s, Qt::red}, {u"blue"_s, Qt::blue}}) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder.filePath(name + u".png"_s);
        ASSERT_TRUE(picture.save(path));
        QFile page(folder.filePath(name + u".html"_s));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<p>" + name.toUtf8() + "</p>");
        slides.append({path, page.fileName()});
    }
    // A picture that cannot be read leaves the box empty.
    slides.append({folder.filePath(u"missing.png"_s), {}});
    theSystemSettings().showMakerNotices = true;
    ScreenPanelLinks links;
    links.adverts = [&] { return slides; };
    links.advertPeriod_ms = 60000;
    CScreenNavigator panel(links);
    panel.advertBox()->resize(8, 8);
    CProjectDocument document;
    CScreen* screen = document.AddScreen();

    const auto centre = [&] { return panel.advertBox()->pixmap().toImage().pixelColor(4, 4); };
    panel.ShowScreenInfo(screen);
    EXPECT_EQ(centre(), QColor(Qt::red));
    panel.OnAdvertTimer();
    EXPECT_EQ(centre(), QColor(Qt::blue));
    panel.OnAdvertClicked();
    EXPECT_TRUE(panel.linkWindow()->isVisible());
    EXPECT_TRUE(panel.linkWindow()->findChild<QTextBrowser*>()->source().toLocalFile().endsWith(
        u"blue.html"_s));
    panel.linkWindow()->hide();
    panel.OnAdvertTimer();
    EXPECT_TRUE(panel.advertBox()->pixmap().isNull());
    // No link with this one: the window stays hidden.
    panel.OnAdvertClicked();
    EXPECT_FALSE(panel.linkWindow()->isVisible());
    // A new screen starts again with the first picture.
    panel.ShowScreenInfo(screen);
    EXPECT_EQ(centre(), QColor(Qt::red));
}

} // namespace
