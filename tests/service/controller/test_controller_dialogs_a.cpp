// The brightness, timed on/off and controller clock dialogs: their forms without widgets, the
// dialogs offscreen, and what a simulated controller receives and answers on loopback.

#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "controls/jump_slider.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "platform/local_time.h"
#include "protocol/command_packets.h"
#include "service/controller/brightness_dialog.h"
#include "service/controller/brightness_form.h"
#include "service/controller/clock_dialog.h"
#include "service/controller/clock_form.h"
#include "service/controller/power_schedule_dialog.h"
#include "service/controller/power_schedule_form.h"
#include "service/reply_texts.h"
#include "service/status_colours.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/protocol/frame_support.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::bytes;
using testsupport::processEventsUntil;

namespace {

// The payload of command `code`'s first request to controller 1, as the simulator logged it.
QByteArray receivedPayload(testsupport::SimulatorProcess& simulator, int code)
{
    const QString prefix = u"request 1 code=0x%1 "_s.arg(code, 2, 16, QLatin1Char('0'));
    if (!simulator.waitForLine(prefix, 10000))
        return {};
    for (const QString& line : simulator.lines()) {
        if (line.startsWith(prefix))
            return QByteArray::fromHex(line.section(u"payload="_s, 1).toLatin1());
    }
    return {};
}

// Whether the status line shows the text of `key` after the time prefix, in `colour`.
testing::AssertionResult showsReply(const CColourLabel* status, const QString& key,
                                    const QColor& colour)
{
    if (!status->text().startsWith(u">>>"_s) || !status->text().endsWith(languageText(key)))
        return testing::AssertionFailure() << status->text().toStdString();
    if (status->textColour() != colour)
        return testing::AssertionFailure() << status->textColour().name().toStdString();
    return testing::AssertionSuccess();
}

// The periodic search has found the simulator's network controller: network screens pass the
// dialogs' check for a known controller, and the library reaches it at the address it claims.
bool networkCardFound(testsupport::ServiceFrame& f)
{
    return processEventsUntil([&] { return !f.host().foundCards().empty(); }, 15000);
}

// The library takes answers over Wi-Fi only from a controller that answered its Wi-Fi search.
bool wifiCardFound(testsupport::ServiceFrame& f)
{
    f.app().comm().searchWifi();
    return processEventsUntil([&] { return !f.host().wifiDevices().empty(); }, 15000);
}

TEST(ControllerForms, LevelsShowTruncatedPercentages)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {10, 20}, {25, 51}, {48, 97}, {49, 100}};
    for (const auto& [level, percent] : cases)
        EXPECT_EQ(brightnessPercent(level), percent) << level;
}

TEST(ControllerForms, TimesOfDayRoundTripAndDamagedOnesReadAsMidnight)
{
    const std::pair<int, QTime> cases[] = {
        {0, QTime(0, 0)},     {3661, QTime(1, 1, 1)}, {86399, QTime(23, 59, 59)},
        {86400, QTime(0, 0)}, {-1, QTime(0, 0)},
    };
    for (const auto& [seconds, time] : cases) {
        EXPECT_EQ(timeOfDay(seconds), time) << seconds;
        EXPECT_TRUE(timeOfDay(seconds).isValid()) << seconds;
    }
    EXPECT_EQ(secondsOfDay(QTime(23, 59, 59)), 86399);
    EXPECT_EQ(secondsOfDay(QTime(0, 0)), 0);
}

TEST(ControllerForms, BrightnessRecordReadsStoresAndBuildsEveryRow)
{
    ScreenInfo screen;
    screen.brightnessMode = 1;
    screen.defaultBrightness = 60; // more than the brightest level, from a damaged file
    screen.brightnessSlot1InUse = 1;
    screen.brightnessSlot0Value = 0;
    screen.brightnessSlot2Value = 10;
    screen.brightnessSlot2Start = 86399;
    const BrightnessForm form = brightnessFormOf(screen);
    EXPECT_EQ(form.mode, kBrightnessModeSensor);
    EXPECT_EQ(form.fixedLevel, 49);
    EXPECT_EQ(form.rows[0].level, 1);
    EXPECT_FALSE(form.rows[0].use);
    EXPECT_TRUE(form.rows[1].use);
    EXPECT_EQ(form.rows[2].start, QTime(23, 59, 59));

    // Every row goes out whatever the mode: the sensor mode still carries the rows' values.
    EXPECT_EQ(MakeCmdPacket02(DialectWifi, brightnessSettingOf(form)),
              MakeCmdPacket02(DialectWifi,
                              BrightnessSetting{1, 49, {0, 1, 0}, {1, 49, 10}, {0, 0, 86399}}));

    ScreenInfo stored;
    storeBrightnessForm(form, stored);
    EXPECT_EQ(brightnessFormOf(stored).rows[2].start, form.rows[2].start);
    EXPECT_EQ(stored.brightnessSlot2Start, 86399);
    EXPECT_EQ(stored.defaultBrightness, 49);

    ScreenInfo unknownMode;
    unknownMode.brightnessMode = 7;
    EXPECT_EQ(brightnessFormOf(unknownMode).mode, kBrightnessModeFixed);
}

TEST(ControllerForms, StoredSwitchTimesShowOnlyWhileInUse)
{
    const QTime now(13, 14, 15);
    ScreenInfo screen;
    screen.switchOnTime = 27000;
    screen.switchOffTime = 82800;
    screen.timedSwitchInUse = 0;
    PowerScheduleForm form = switchFormOf(screen, now);
    EXPECT_EQ(form.on, now);
    EXPECT_EQ(form.off, now);
    screen.timedSwitchInUse = 1;
    form = switchFormOf(screen, now);
    EXPECT_EQ(form.on, QTime(7, 30));
    EXPECT_EQ(form.off, QTime(23, 0));

    // An on time after the off time is kept as it is.
    ScreenInfo stored;
    storeSwitchForm({true, QTime(23, 0), QTime(7, 30)}, stored);
    EXPECT_EQ(stored.switchOnTime, 82800);
    EXPECT_EQ(stored.switchOffTime, 27000);
    EXPECT_EQ(stored.timedSwitchInUse, 1);
}

TEST(ControllerForms, PickedClockTimeTravelsAsItsWallClockFields)
{
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_EQ(clockTimeToSend({true, QDate(2000, 1, 1), QTime(1, 2, 3)}, now), now);
    // 02:30 on a day many local clocks skip it.
    const QDateTime picked = clockTimeToSend({false, QDate(2024, 3, 31), QTime(2, 30)}, now);
    EXPECT_EQ(picked.date(), QDate(2024, 3, 31));
    EXPECT_EQ(picked.time(), QTime(2, 30));
    const auto frame = testsupport::decodeFrame(DialectWifi, MakeCmdPacket01(DialectWifi, picked));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->payload, bytes({0x66, 0x08, 0xCA, 0xA8}));
}

TEST(BrightnessDialog, ShowsTheScreenAndStoresOnCancel)
{
    testsupport::ServiceFrame f;
    CScreen* screen = f.addScreen(kMediumWifi);
    screen->brightnessMode = kBrightnessModeSensor;
    screen->brightnessSlot1Value = 30;
    screen->brightnessSlot1Start = 3661;
    CBrightnessDialog dialog(f.host(), *screen);
    EXPECT_TRUE(dialog.modeButton(kBrightnessModeSensor)->isChecked());
    EXPECT_EQ(dialog.levelPercent(1)->text(), u"61%"_s);
    EXPECT_EQ(dialog.startEdit(1)->time(), QTime(1, 1, 1));
    // The sensor chooses the level: no level control is open.
    EXPECT_FALSE(dialog.fixedSlider()->isEnabled());
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(dialog.useBox(row)->isEnabled());
        EXPECT_FALSE(dialog.levelSlider(row)->isEnabled());
    }

    dialog.modeButton(kBrightnessModeTimed)->click();
    EXPECT_TRUE(dialog.useBox(0)->isEnabled());
    EXPECT_FALSE(dialog.levelSlider(0)->isEnabled()) << "row 1 is not in use";
    dialog.useBox(0)->setChecked(true);
    EXPECT_TRUE(dialog.levelSlider(0)->isEnabled());
    EXPECT_TRUE(dialog.startEdit(0)->isEnabled());

    dialog.levelSlider(1)->setValue(10);
    EXPECT_EQ(dialog.levelPercent(1)->text(), u"20%"_s);
    dialog.reject();
    EXPECT_EQ(screen->brightnessSlot1Value, 10);
    EXPECT_EQ(screen->brightnessMode, kBrightnessModeTimed);
    EXPECT_EQ(screen->brightnessSlot0InUse, 1);
    EXPECT_TRUE(f.prompts.asked.empty());
}

TEST(BrightnessDialog, NoStoresAndConfirmsForThreeSeconds)
{
    testsupport::ServiceFrame f;
    CScreen* screen = f.addScreen(kMediumWifi);
    CBrightnessDialog dialog(f.host(), *screen);
    dialog.fixedSlider()->setValue(20);
    f.prompts.answerYes = false;
    dialog.OnSetting();
    EXPECT_EQ(f.prompts.asked, std::vector<QString>{u"IsSendToCard"_s});
    EXPECT_EQ(screen->defaultBrightness, 20);
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_EQ(dialog.statusLine()->text(), languageText(u"SuccessfullyModified"));
    EXPECT_EQ(dialog.statusLine()->textColour(), kStatusGreen);
    EXPECT_TRUE(processEventsUntil([&] { return dialog.statusLine()->text().isEmpty(); }, 6000));
}

TEST(BrightnessDialog, YesSendsEverySeventeenBytesAndShowsTheAnswer)
{
    testsupport::ServiceFrame f({u"medium=wifi"_s}, {u"--verbose"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(wifiCardFound(f));
    CScreen* screen = f.addScreen(kMediumWifi);
    screen->brightnessMode = kBrightnessModeSensor;
    screen->defaultBrightness = 25;
    screen->brightnessSlot2InUse = 1;
    screen->brightnessSlot0Value = 1;
    screen->brightnessSlot0Start = 86399;
    screen->brightnessSlot2Start = 3661;
    CBrightnessDialog dialog(f.host(), *screen);
    f.prompts.answerYes = true;
    dialog.OnSetting();
    EXPECT_TRUE(f.frame().activity().isBusy());
    EXPECT_EQ(receivedPayload(*f.simulator(), 0x02),
              bytes({1, 25, 0, 0, 1, 1, 49, 49, 0x01, 0x51, 0x7F, 0, 0, 0, 0x00, 0x0E, 0x4D}));
    ASSERT_TRUE(processEventsUntil([&] { return !dialog.statusLine()->text().isEmpty(); }, 10000));
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_TRUE(showsReply(dialog.statusLine(), u"LuminanceSettingSuccess"_s, kStatusGreen));
}

TEST(ControllerDialogs, AControllersRefusalShowsInRed)
{
    testsupport::ServiceFrame f({u"medium=wifi,error=0x02:3"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(wifiCardFound(f));
    CScreen* wifi = f.addScreen(kMediumWifi);
    CBrightnessDialog dialog(f.host(), *wifi);
    f.prompts.answerYes = true;
    dialog.OnSetting();
    ASSERT_TRUE(f.frame().activity().isBusy());
    ASSERT_TRUE(processEventsUntil([&] { return !dialog.statusLine()->text().isEmpty(); }, 10000));
    EXPECT_TRUE(showsReply(dialog.statusLine(), u"ProtocolError"_s, kStatusRed));
}

TEST(ControllerDialogs, RepliesOfBothFamiliesShowInTheStatusLine)
{
    testsupport::ServiceFrame f;
    CScreen* screen = f.addScreen(kMediumWifi);
    CPowerScheduleDialog switchDialog(f.host(), *screen);
    CClockDialog clockDialog(f.host());
    struct Case
    {
        QDialog* dialog;
        CColourLabel* status;
        MessageId message;
        int kind;
        int result;
        QString key;
        QColor colour;
    };
    const Case cases[] = {
        {&switchDialog, switchDialog.statusLine(), WM_DEVICE_REPLY2, 3, 0,
         u"TimeSwitchSettingSuccess"_s, kStatusGreen},
        {&switchDialog, switchDialog.statusLine(), WM_DEVICE_REPLY2, 3, 10, u"SystemBusy"_s,
         kStatusRed},
        {&clockDialog, clockDialog.statusLine(), WM_DEVICE_REPLY, 1, 1, u"TimeSettingSuccess"_s,
         kStatusGreen},
        {&clockDialog, clockDialog.statusLine(), WM_DEVICE_REPLY2, int(ReplyTimeoutCode), 0,
         u"SendTimeOut"_s, kStatusRed},
    };
    for (const Case& c : cases) {
        f.frame().activity().BeginDeviceOperation(DialectWifi, c.dialog, true, 60000);
        postMessage(c.dialog, c.message, WPARAM(c.kind), LPARAM(c.result));
        QCoreApplication::processEvents();
        EXPECT_TRUE(showsReply(c.status, c.key, c.colour)) << c.kind << ":" << c.result;
        // A reply ends the operation; the frame ends it itself when it reports the time-out.
        EXPECT_EQ(f.frame().activity().isBusy(), c.kind == int(ReplyTimeoutCode))
            << c.kind << ":" << c.result;
        f.frame().activity().EndDeviceOperation();
    }
}

TEST(PowerScheduleDialog, SendsTheTimesAndTheFlag)
{
    testsupport::ServiceFrame f({u"medium=net"_s}, {u"--verbose"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(networkCardFound(f));
    CScreen* screen = f.addScreen(kMediumRelay, 24, "127.0.0.1");
    screen->timedSwitchInUse = 1;
    screen->switchOnTime = 27000;
    screen->switchOffTime = 82800;
    CPowerScheduleDialog dialog(f.host(), *screen);
    EXPECT_EQ(dialog.onEdit()->time(), QTime(7, 30));
    EXPECT_TRUE(dialog.onEdit()->isEnabled());
    dialog.OnSetting();
    EXPECT_EQ(receivedPayload(*f.simulator(), 0x03),
              bytes({0x00, 0x69, 0x78, 0x01, 0x43, 0x70, 0x01}));
}

TEST(PowerScheduleDialog, WithoutAFoundControllerItStoresAndClosesSilently)
{
    testsupport::ServiceFrame f;
    CScreen* screen = f.addScreen(kMediumSerial);
    f.host().portDevices().clear();
    screen->timedSwitchInUse = 0;
    CPowerScheduleDialog dialog(f.host(), *screen);
    EXPECT_FALSE(dialog.onEdit()->isEnabled());
    dialog.useBox()->setChecked(true);
    EXPECT_TRUE(dialog.onEdit()->isEnabled());
    dialog.onEdit()->setTime(QTime(23, 0));
    dialog.offEdit()->setTime(QTime(7, 30));
    dialog.OnSetting();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(screen->switchOnTime, 82800);
    EXPECT_EQ(screen->switchOffTime, 27000);
    EXPECT_EQ(screen->timedSwitchInUse, 1);
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_TRUE(f.prompts.told.empty());
}

TEST(ClockDialog, SendsThePickedDateAndTimeOfDay)
{
    testsupport::ServiceFrame f({u"medium=net"_s}, {u"--verbose"_s});
    ASSERT_TRUE(f.simulator()->ready());
    ASSERT_TRUE(networkCardFound(f));
    f.addScreen(kMediumRelay, 24, "127.0.0.1");
    CClockDialog dialog(f.host());
    EXPECT_TRUE(dialog.systemTimeBox()->isChecked());
    EXPECT_FALSE(dialog.dateEdit()->isEnabled());
    EXPECT_FALSE(dialog.timeEdit()->isEnabled());
    dialog.systemTimeBox()->setChecked(false);
    EXPECT_TRUE(dialog.dateEdit()->isEnabled());
    dialog.dateEdit()->setDate(QDate(2024, 5, 6));
    dialog.timeEdit()->setTime(QTime(7, 8, 9));
    dialog.OnSetting();
    EXPECT_EQ(receivedPayload(*f.simulator(), 0x01), bytes({0x66, 0x38, 0x81, 0xD9}));
}

TEST(ClockDialog, ClosesWithoutAFoundControllerAndLeavesTheUsbDiskToTheSender)
{
    testsupport::ServiceFrame f;
    f.addScreen(kMediumRelay, 24, "127.0.0.1");
    {
        CClockDialog dialog(f.host());
        dialog.OnSetting();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    // A USB-disk screen passes the check; the sender says why it cannot be reached.
    f.addScreen(kMediumUsbDisk);
    CClockDialog dialog(f.host());
    dialog.OnSetting();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(showsReply(dialog.statusLine(), u"NoControllerConnection"_s, kStatusRed));
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_TRUE(f.prompts.told.empty());
}

TEST(ControllerDialogs, MenuCommandsOpenThemForTheSelectedScreenOnly)
{
    testsupport::ServiceFrame f;
    ServiceWindows& windows = f.frame().commands().service();
    f.frame().SetSelectedItem({});
    windows.ShowBrightness();
    windows.ShowTimedSwitch();
    ASSERT_EQ(f.prompts.told.size(), 2u);
    EXPECT_EQ(f.prompts.told[1].key, u"PleaseSelectAFile"_s);

    f.addScreen(kMediumWifi);
    QStringList titles;
    for (const auto& show : {&ServiceWindows::ShowBrightness, &ServiceWindows::ShowTimedSwitch,
                             &ServiceWindows::ShowTimeSettings}) {
        testsupport::onNextModalWindow([&](QWidget* window) {
            titles << window->windowTitle();
            static_cast<QDialog*>(window)->reject();
        });
        (windows.*show)();
    }
    EXPECT_EQ(titles, (QStringList{languageText(u"LuminanceSetting"), languageText(u"TimeSwitch"),
                                   languageText(u"mTimeSetting")}));
}

} // namespace
