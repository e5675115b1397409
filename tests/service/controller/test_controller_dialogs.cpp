// The test-pattern and timed-restart dialogs against the simulator on loopback: what the
// controller receives, and how its answers show in the status line.

#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "service/controller/brightness_dialog.h"
#include "service/controller/clock_dialog.h"
#include "service/controller/display_patterns_dialog.h"
#include "service/controller/firmware_dialog.h"
#include "service/controller/power_schedule_dialog.h"
#include "service/controller/restart_time_dialog.h"
#include "service/reply_texts.h"
#include "service/status_colours.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QRegularExpression kTimePrefix(u"^>>>\\d\\d:\\d\\d:\\d\\d:"_s);

// A network controller (1) and a Wi-Fi controller (2) that log every request's bytes.
const QStringList kControllers{u"medium=net,model=Tarnis-124"_s, u"medium=wifi,model=Tarnis-135"_s};

// The payload of the last request of `code` that `controller` logged, after `before` such lines.
QString requestLine(testsupport::SimulatorProcess& simulator, int controller, const QString& code,
                    int before)
{
    const QString prefix = u"request %1 code=%2 "_s.arg(controller).arg(code);
    if (!testsupport::processEventsUntil([&] { return simulator.countLines(prefix) > before; },
                                         10000))
        return {};
    QString last;
    for (const QString& line : simulator.lines()) {
        if (line.startsWith(prefix))
            last = line;
    }
    return last;
}

// The frame's operation ended and the status line shows a text.
bool answered(testsupport::ServiceFrame& f, const CColourLabel& status, int timeout_ms = 5000)
{
    return testsupport::processEventsUntil(
        [&] { return !f.frame().activity().isBusy() && !status.text().isEmpty(); }, timeout_ms);
}

QString withoutPrefix(QString text)
{
    EXPECT_TRUE(kTimePrefix.match(text).hasMatch()) << text.toStdString();
    return text.remove(kTimePrefix);
}

class ControllerDialogTest : public ::testing::Test
{
protected:
    explicit ControllerDialogTest(const QStringList& controllers = kControllers)
        : f(controllers, {u"--verbose"_s})
    {
        // A network screen is sent to only once the network search found a controller.
        f.host().foundCards().push_back(CNetworkDevice{});
    }

    testsupport::ServiceFrame f;
};

using DisplayPatternsDialog = ControllerDialogTest;

// The same controllers, each refusing one command from the start.
class RefusingControllerDialogTest : public ControllerDialogTest
{
protected:
    RefusingControllerDialogTest()
        : ControllerDialogTest(
              {kControllers[0] + u",error=0x30:5"_s, kControllers[1] + u",error=0xA4:4"_s})
    {}
};

TEST_F(DisplayPatternsDialog, EachButtonSendsItsCodeInBothFamilies)
{
    ASSERT_TRUE(f.simulator()->ready());
    CDisplayPatternsDialog dialog(f.host());
    struct Case
    {
        int button;
        int code;
    };
    // The blue button sits third in the row and still sends 2.
    const Case cases[] = {{1141, 0}, {1140, 1}, {1146, 2}, {1143, 3},  {1142, 4},
                          {1148, 5}, {1147, 6}, {1149, 7}, {1144, 255}};
    int sent = 0;
    for (const Case& c : cases) {
        // Dialects 1/3 carry the code in W1 without a payload, dialects 0/2 as the payload's
        // first byte.
        f.addScreen(kMediumEthernet);
        dialog.button(c.button)->click();
        const QString network = requestLine(*f.simulator(), 1, u"0x13"_s, sent);
        EXPECT_TRUE(network.contains(u"w1=%1 w2=11264 bytes=0 "_s.arg(c.code)))
            << c.button << ": " << network.toStdString();
        ASSERT_TRUE(answered(f, *dialog.statusLine())) << c.button;

        f.addScreen(kMediumWifi, 35);
        dialog.button(c.button)->click();
        const QString wifi = requestLine(*f.simulator(), 2, u"0xa4"_s, sent);
        EXPECT_TRUE(wifi.contains(
            u"w1=0 w2=11264 bytes=4 payload=%1000000"_s.arg(c.code, 2, 16, QLatin1Char('0'))))
            << c.button << ": " << wifi.toStdString();
        ASSERT_TRUE(answered(f, *dialog.statusLine())) << c.button;
        EXPECT_EQ(dialog.statusLine()->textColour(), kStatusGreen);
        ++sent;
    }
    EXPECT_TRUE(f.prompts.told.empty());
}

TEST_F(DisplayPatternsDialog, ScreenWithoutAFoundControllerIsRefusedBeforeSending)
{
    CDisplayPatternsDialog dialog(f.host());
    f.host().foundCards().clear();
    struct Case
    {
        int medium;
        int cardType;
        QString refusal;
    };
    const Case cases[] = {{kMediumSerial, 24, u"SerialPortIsClosed"_s},
                          {kMediumEthernet, 24, u"CannotFindNetWordDrive"_s},
                          {kMediumRelay, 24, u"CannotFindNetWordDrive"_s},
                          // Wi-Fi is left to the send, which reaches the controller.
                          {kMediumWifi, 35, {}}};
    for (const Case& c : cases) {
        f.prompts.told.clear();
        f.addScreen(c.medium, c.cardType, "127.0.0.1");
        dialog.OnTestButton(3);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(f.prompts.told.empty()) << c.medium;
            EXPECT_TRUE(answered(f, *dialog.statusLine())) << c.medium;
        } else {
            ASSERT_EQ(f.prompts.told.size(), 1u) << c.medium;
            EXPECT_EQ(f.prompts.told[0].key, c.refusal);
            EXPECT_FALSE(f.frame().activity().isBusy()) << c.medium;
        }
    }
}

TEST_F(DisplayPatternsDialog, TabWalksTheButtonsOnAcrossOpenings)
{
    const int order[] = {1141, 1140, 1146, 1143, 1142, 1148, 1147, 1149, 1144};
    // The walk's position lives as long as the program; find where it stands now.
    auto dialog = std::make_unique<CDisplayPatternsDialog>(f.host());
    dialog->show();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &tab);
    int at = 0;
    while (dialog->focusWidget() != dialog->button(order[at]))
        ASSERT_LT(++at, 9);
    for (int press = 1; press <= 10; ++press) {
        if (press == 5) {
            // A new opening continues where the last one stopped.
            dialog = std::make_unique<CDisplayPatternsDialog>(f.host());
            dialog->show();
        }
        QApplication::sendEvent(dialog.get(), &tab);
        EXPECT_EQ(dialog->focusWidget(), dialog->button(order[(at + press) % 9])) << press;
    }
}

TEST_F(RefusingControllerDialogTest, TestPatternErrorShowsTheReplyTextInRed)
{
    CDisplayPatternsDialog dialog(f.host());
    f.addScreen(kMediumWifi, 35);
    dialog.OnTestButton(0);
    ASSERT_TRUE(answered(f, *dialog.statusLine()));
    EXPECT_EQ(withoutPrefix(dialog.statusLine()->text()),
              withoutPrefix(DescribeReplyCode(0xA4, 4).text));
    EXPECT_EQ(dialog.statusLine()->textColour(), kStatusRed);
}

using RestartTimeDialog = ControllerDialogTest;

TEST_F(RestartTimeDialog, SendsTodayAtThreeWallClockAndTheFlag)
{
    struct Case
    {
        QByteArray zone;
        bool inUse;
    };
    const Case cases[] = {
        {"Asia/Kolkata", true}, {"America/St_Johns", true}, {"America/St_Johns", false}};
    f.addScreen(kMediumEthernet);
    int sent = 0;
    for (const Case& c : cases) {
        const testsupport::ScopedTimeZone zone(c.zone.constData());
        CRestartTimeDialog dialog(f.host());
        dialog.enableBox()->setChecked(c.inUse);
        EXPECT_EQ(dialog.timePicker()->isEnabled(), c.inUse);
        dialog.settingButton()->click();
        const QString line = requestLine(*f.simulator(), 1, u"0x30"_s, sent++);
        // The controller counts its wall clock as seconds from 1970-01-01 00:00:00, whatever the
        // zone.
        const qint64 seconds = QDate(1970, 1, 1).daysTo(QDate::currentDate()) * 86400 + 3 * 3600;
        const QString expected = u"%1%2"_s.arg(quint32(seconds), 8, 16, QLatin1Char('0'))
                                     .arg(c.inUse ? u"01"_s : u"02"_s);
        EXPECT_TRUE(line.endsWith(u"payload="_s + expected))
            << c.zone.toStdString() << ": " << line.toStdString();
        ASSERT_TRUE(answered(f, *dialog.statusLine()));
        EXPECT_EQ(dialog.statusLine()->textColour(), kStatusGreen);
    }
}

TEST(TimedRestartTime, ThreeOClockStandsOnADayTheLocalClockSkipsIt)
{
    // The local clock jumps from 03:00 to 04:00 on that day.
    const testsupport::ScopedTimeZone zone("Europe/Helsinki");
    const QDateTime offered = DefaultRestartTime(QDate(2026, 3, 29));
    ASSERT_TRUE(offered.isValid());
    EXPECT_EQ(offered.time(), QTime(3, 0));
    EXPECT_FALSE(MakeCmdPacket30(DialectEthernet, offered, true).isEmpty());
}

TEST_F(RefusingControllerDialogTest, TimedRestartAnswersOfBothFamiliesEndTheOperation)
{
    // A network controller refuses; the Wi-Fi controller answers in the first family, which
    // once went unseen until the time-out.
    CRestartTimeDialog dialog(f.host());
    f.addScreen(kMediumEthernet);
    dialog.OnOK();
    ASSERT_TRUE(answered(f, *dialog.statusLine()));
    EXPECT_EQ(withoutPrefix(dialog.statusLine()->text()),
              withoutPrefix(DescribeReplyStatus(5, 0x30).text));
    EXPECT_EQ(dialog.statusLine()->textColour(), kStatusRed);

    f.addScreen(kMediumWifi, 35);
    dialog.statusLine()->SetText({}, kStatusGreen, kStatusWhite);
    dialog.OnOK();
    // Well before the operation's 10 s time-out.
    ASSERT_TRUE(answered(f, *dialog.statusLine(), 5000));
    EXPECT_EQ(withoutPrefix(dialog.statusLine()->text()), languageText(u"SuccessfullyModified"));
    EXPECT_EQ(dialog.statusLine()->textColour(), kStatusGreen);
}

TEST(ControllerDialogWindows, FrameOpensEachModallyForTheSelectedScreen)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumEthernet);
    ServiceWindows& windows = f.frame().commands().service();
    struct Case
    {
        void (ServiceWindows::*open)();
        QString title;
        bool transferView;
    };
    const Case cases[] = {
        {&ServiceWindows::ShowScreenTest, languageText(u"ScreenTest"), false},
        {&ServiceWindows::ShowTimedRestart, languageText(u"TimedRestart"), false},
        {&ServiceWindows::ShowFirmware, languageText(u"mUpdateFirmware"), true},
    };
    for (const Case& c : cases) {
        QString title;
        bool viewWhileOpen = false;
        testsupport::onNextModalWindow([&](QWidget* window) {
            title = window->windowTitle();
            viewWhileOpen = f.host().firmwareTransferView() != nullptr;
            static_cast<QDialog*>(window)->reject();
        });
        (windows.*c.open)();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(viewWhileOpen, c.transferView) << title.toStdString();
        EXPECT_EQ(f.host().firmwareTransferView(), nullptr) << title.toStdString();
    }
}

TEST_F(ControllerDialogTest, ClosingADialogEndsTheOperationItWaitsFor)
{
    // A reply to a closed dialog is dropped: its operation would wait for the time-out.
    ScreenInfo& screen = *f.addScreen(kMediumEthernet);
    using Factory = std::function<std::unique_ptr<QDialog>()>;
    const std::pair<const char*, Factory> dialogs[] = {
        {"brightness", [&] { return std::make_unique<CBrightnessDialog>(f.host(), screen); }},
        {"timed on/off", [&] { return std::make_unique<CPowerScheduleDialog>(f.host(), screen); }},
        {"clock", [&] { return std::make_unique<CClockDialog>(f.host()); }},
        {"test patterns", [&] { return std::make_unique<CDisplayPatternsDialog>(f.host()); }},
        {"timed restart", [&] { return std::make_unique<CRestartTimeDialog>(f.host()); }},
        {"firmware", [&] { return std::make_unique<CFirmwareDialog>(f.host()); }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> dialog = make();
        f.frame().activity().BeginDeviceOperation(DialectEthernet, dialog.get(), true, 60000);
        dialog.reset();
        EXPECT_FALSE(f.frame().activity().isBusy()) << name;
        f.frame().activity().EndDeviceOperation();
    }
}

} // namespace
