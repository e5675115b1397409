// The log pane's device events, posted as the communication library posts them.

#include "comm/comm_messages.h"
#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "model/settings/system_settings.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "protocol/sequence_number.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Line
{
    QString text;
    int colour = 0;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out)
{
    *out << '"' << line.text.toStdString() << "\" colour " << line.colour;
}

CSerialDevice serialCard()
{
    CSerialDevice card;
    card.width = 128;
    card.height = 32;
    card.colorType = 1;
    card.cardType = 24;
    card.cardId = "A1B2";
    card.cardName = QStringLiteral("Hall");
    card.baudRate = 115200;
    card.comPort = 3;
    return card;
}

CNetworkDevice networkCard()
{
    CNetworkDevice card;
    card.width = 256;
    card.height = 64;
    card.colorType = 2;
    card.cardType = 24;
    card.cardId = "N9";
    card.cardName = QStringLiteral("Gate");
    card.ipAddress = "127.0.0.1";
    card.macAddress = "00-11-22-33-44-55";
    card.status = "v2.1";
    return card;
}

// A packet as the shell handed it to the communication library.
struct SentPacket
{
    PacketType packet;
    QDateTime sentAt;
};

class DeviceEventsTest : public ::testing::Test
{
protected:
    DeviceEventsTest()
    {
        fixture.app().SetPacketSender(
            [this](const PacketType& packet, std::optional<bool> firmware) {
                // Clock settings take the library's form without the flag, but for the Wi-Fi
                // controller's, which takes it false.
                EXPECT_EQ(firmware.has_value(), packet.kind == DialectWifi);
                EXPECT_FALSE(firmware.value_or(false));
                sent.push_back({packet, QDateTime::currentDateTime()});
            });
    }

    // The set-time packet of `dialect` sent at `sentAt` (to the second, either side).
    static bool setsTheClock(const SentPacket& sentPacket, int dialect)
    {
        for (int s = -1; s <= 1; ++s) {
            if (sentPacket.packet.data == MakeCmdPacket01(dialect, sentPacket.sentAt.addSecs(s)))
                return sentPacket.packet.kind == dialect;
        }
        return false;
    }

    CLumexaApp& app() { return fixture.app(); }
    CLogPane& pane() { return *fixture.frame().logPane(); }

    // Posts the event as the library does and lets the pane handle it.
    void post(int event, std::any payload = {}, LPARAM port = 0)
    {
        bool handled = false;
        ASSERT_TRUE(postMessage(&pane(), WM_DEVICE_EVENT, WPARAM(event), port, std::move(payload)));
        // A message posted after ours runs once ours has been handled.
        QObject marker;
        QMetaObject::invokeMethod(
            &marker, [&] { handled = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return handled; }));
    }

    QList<Line> lines() const
    {
        QList<Line> result;
        const LogListModel* model = fixture.frame().logPane()->logList()->lineModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            const LogLine line = model->line(i);
            EXPECT_EQ(line.backColour, kLogWhite);
            result.append({line.text, line.textColour});
        }
        return result;
    }

    int selectedLine() const
    {
        const QModelIndexList selected =
            fixture.frame().logPane()->logList()->selectionModel()->selectedRows();
        return selected.size() == 1 ? selected.first().row() : -1;
    }

    // A sequenced frame carries the number of the clock's second; one number for every frame
    // lets setsTheClock rebuild a packet in whatever second it runs.
    ScopedSequenceSource sequence{[] { return std::uint16_t(1); }};
    mutable testsupport::AppWithFrame fixture;
    std::vector<SentPacket> sent;
};

// Two controllers answered one frame differently and the transfer failed: the log pane says so in
// red, in the user's language, with both controllers.
TEST_F(DeviceEventsTest, AReplyConflictIsARedLineOfTheLogPane)
{
    const qsizetype before = lines().size();
    ASSERT_TRUE(
        postMessage(&fixture.frame(), WM_COMM_REPLY_CONFLICT, 0, 0,
                    ReplyConflictNotice{0x0F, u"127.0.0.1:5001"_s, 1, u"127.0.0.1:5002"_s, 5}));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return lines().size() > before; }));
    const Line line = lines().last();
    EXPECT_TRUE(line.text.endsWith(u"Two controllers answered command 0x0f differently, "
                                   u"127.0.0.1:5001 with 1 and 127.0.0.1:5002 with 5: the "
                                   u"transfer failed."_s))
        << line.text.toStdString();
    EXPECT_EQ(line.colour, kLogRed);
}

TEST_F(DeviceEventsTest, SerialCardFoundIsListedAndLoggedOnce)
{
    EXPECT_TRUE(pane().isHidden());
    post(1, serialCard());
    EXPECT_FALSE(pane().isHidden());
    const QList<Line> expected = {
        {u"Serial port:COM3,Baud rate:115200"_s, 0},
        {u"Controller model:Tarnis-124"_s, 0},
        {u"Screen size:128 X 32"_s, 0},
        {u"Controller ID:A1B2"_s, 0},
        {u"Controller name:Hall"_s, 0},
        {u"Screen colour: Two colours"_s, 0},
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(selectedLine(), 5);
    ASSERT_EQ(app().devices().portDevices().size(), 1u);
    EXPECT_EQ(app().FindPortDevice(24), 3);
    EXPECT_EQ(app().FindPortDevice(5), -1);

    // The same port again replaces the record and logs it again, by the name it now carries.
    CSerialDevice again = serialCard();
    again.baudRate = 9600;
    again.portName = u"/dev/ttyUSB0"_s;
    post(1, again);
    ASSERT_EQ(app().devices().portDevices().size(), 1u);
    EXPECT_EQ(app().devices().portDevices()[0].baudRate, 9600);
    EXPECT_EQ(lines().size(), 12);
    EXPECT_EQ(lines()[6], (Line{u"Serial port:/dev/ttyUSB0,Baud rate:9600"_s, 0}));
}

TEST_F(DeviceEventsTest, WifiCardFoundTwiceLeavesOneRecord)
{
    CSerialDevice card = serialCard();
    card.wifi = 1;
    post(1, card);
    card.cardId = "C3";
    post(1, card);
    EXPECT_TRUE(app().devices().portDevices().empty());
    ASSERT_EQ(app().devices().lastSerialDevice().size(), 1u);
    EXPECT_EQ(app().devices().lastSerialDevice()[0].cardId, "C3");
    EXPECT_EQ(lines().first(), (Line{u"Communication mode:WIFI"_s, 0}));
    EXPECT_EQ(lines().size(), 12);

    // The card is given the time each time it is found, over Wi-Fi, answering the main window.
    ASSERT_EQ(sent.size(), 2u);
    for (const SentPacket& packet : sent) {
        EXPECT_TRUE(setsTheClock(packet, DialectWifi));
        EXPECT_EQ(packet.packet.replyWindow, &fixture.frame());
    }
}

TEST_F(DeviceEventsTest, NetworkCardFoundOnceIsLoggedAndTellsTheOperationOwner)
{
    struct Owner : QObject, MessageWindow
    {
        Owner()
            : MessageWindow(this)
        {
            onMessage(WM_OPERATION_DEVICE_FOUND, [this](const WindowMessage& message) {
                if (const auto* card = std::any_cast<CNetworkDevice>(&message.payload))
                    seen.push_back(card->ipAddress);
                return LRESULT(0);
            });
        }
        std::vector<std::string> seen;
    } owner;
    fixture.frame().activity().BeginDeviceOperation(DialectEthernet, &owner, false, 0);

    CScreen* screen = app().document().AddScreen();
    screen->controllerAddress = "127.0.0.1";
    post(2, networkCard());
    const QList<Line> expected = {
        {u"IP address:127.0.0.1,MAC address:00-11-22-33-44-55"_s, 0},
        {u"Controller model:Tarnis-124"_s, 0},
        {u"Controller ID:N9"_s, 0},
        {u"Controller name:Gate"_s, 0},
        {u"Screen size:256 X 64"_s, 0},
        {u"Screen colour: Full colour"_s, 0},
    };
    EXPECT_EQ(lines(), expected);
    ASSERT_EQ(app().devices().networkDevices().size(), 1u);
    EXPECT_EQ(app().devices().networkDevices()[0].screenIndex, 0);
    EXPECT_EQ(owner.seen, std::vector<std::string>{"127.0.0.1"});

    // Found again: the record is updated, nothing is logged, the owner hears nothing.
    CNetworkDevice again = networkCard();
    again.cardName = QStringLiteral("Renamed");
    post(2, again);
    EXPECT_EQ(lines().size(), 6);
    ASSERT_EQ(app().devices().networkDevices().size(), 1u);
    EXPECT_EQ(app().devices().networkDevices()[0].cardName, QStringLiteral("Renamed"));
    EXPECT_EQ(owner.seen.size(), 1u);
}

TEST_F(DeviceEventsTest, EventsWithoutADeviceRecordWriteTheirLines)
{
    // The port events name the port the library names, else its number.
    struct Case
    {
        int event;
        LPARAM port;
        std::any name;
        QList<Line> lines;
    };
    const Case cases[] = {
        {3,
         0,
         {},
         {{u"Serial port search finished"_s, 0},
          {u"No controller was found on a serial port."_s, 10}}},
        {6, 4, {}, {{u"Searching for controllers on Serial portCOM4"_s, 0}}},
        {6, 4, u"/dev/ttyUSB1"_s, {{u"Searching for controllers on Serial port/dev/ttyUSB1"_s, 0}}},
        {7, 5, {}, {{u"Serial portCOM5:the port is in use by another program."_s, 10}}},
        {7, 5, u"ttyS0"_s, {{u"Serial portttyS0:the port is in use by another program."_s, 10}}},
        {9, 6, {}, {{u"COM6 cannot be opened."_s, 10}}},
        // A name with what looks like a placeholder is shown as it is.
        {9, 6, u"/dev/pts/%1"_s, {{u"/dev/pts/%1 cannot be opened."_s, 10}}},
        {9, 6, QString(), {{u"COM6 cannot be opened."_s, 10}}},
    };
    for (const Case& c : cases) {
        pane().OnClearLog();
        post(c.event, c.name, c.port);
        EXPECT_EQ(lines(), c.lines) << "event " << c.event;
    }

    // With controllers on serial ports the search end names their ports.
    CSerialDevice second = serialCard();
    second.comPort = 7;
    second.portName = u"/dev/ttyACM0"_s;
    post(1, serialCard());
    post(1, second);
    pane().OnClearLog();
    post(3);
    EXPECT_EQ(lines().last(), (Line{u"Controllers found on:COM3 /dev/ttyACM0 "_s, 0}));
}

// A serial search that finds a controller writes no red line; what failed on the way is red.
TEST_F(DeviceEventsTest, OnlyFailuresAreRed)
{
    post(6, u"/dev/ttyUSB0"_s, 1);
    post(1, serialCard());
    post(3);
    const QList<Line> found = lines();
    pane().OnClearLog();
    post(6, u"/dev/ttyUSB1"_s, 2);
    post(7, u"/dev/ttyUSB1"_s, 2);
    post(9, u"/dev/ttyS0"_s, 4);
    app().devices().portDevices().clear();
    post(3);
    const QList<Line> failed = lines();

    ASSERT_EQ(found.size(), 9);
    for (const Line& line : found)
        EXPECT_NE(line.colour, kLogRed) << line.text.toStdString();
    // The search begins and ends as news; the port in use, the port that cannot be opened and
    // the search that found nothing are failures.
    QList<int> colours;
    for (const Line& line : failed)
        colours.append(line.colour);
    EXPECT_EQ(colours, (QList<int>{kLogBlack, kLogRed, kLogRed, kLogBlack, kLogRed}));
}

TEST_F(DeviceEventsTest, CardsInBootStateAndNetworkErrors)
{
    post(4, networkCard());
    EXPECT_EQ(lines(), (QList<Line>{
                           {u"IP address:127.0.0.1,MAC address:00-11-22-33-44-55"_s, 0},
                           {u"Controller ID:N9"_s, 0},
                           {u"Controller name:Gate"_s, 0},
                           {u"Firmware version:v2.1"_s, 0},
                           {u"The controller is in boot state."_s, 10},
                       }));

    pane().OnClearLog();
    CNetworkDevice failing = networkCard();
    failing.ipAddress = "127.0.0.2";
    failing.status = "timeout";
    post(5, failing);
    EXPECT_EQ(lines().last(), (Line{u"Network error:timeout"_s, 10}));
    EXPECT_EQ(lines().size(), 4);
    EXPECT_EQ(app().devices().networkDevices().size(), 2u);

    pane().OnClearLog();
    CSerialDevice booting = serialCard();
    booting.portName = u"/dev/ttyUSB0"_s;
    post(8, booting);
    EXPECT_EQ(lines(), (QList<Line>{
                           {u"Serial port:/dev/ttyUSB0,Baud rate:115200"_s, 0},
                           {u"Controller ID:A1B2"_s, 0},
                           {u"Controller name:Hall"_s, 0},
                           {u"The controller is in boot state."_s, 10},
                       }));
    EXPECT_EQ(app().devices().portDevices().size(), 1u);

    pane().OnClearLog();
    CSerialDevice wifi = serialCard();
    wifi.wifi = 1;
    post(10, wifi);
    EXPECT_EQ(lines().first(), (Line{u"Communication mode:WIFI"_s, 0}));
    EXPECT_EQ(lines().last(), (Line{u"WIFIThe controller is in boot state."_s, 10}));
    EXPECT_EQ(app().devices().portDevices().size(), 1u);
}

TEST_F(DeviceEventsTest, MissingRecordsAreDroppedAndUnknownEventsOnlyScroll)
{
    for (int event : {1, 2, 4, 5, 8, 10})
        post(event);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(pane().isHidden());

    pane().AddLogLine(u"first"_s, 0);
    pane().AddLogLine(u"second"_s, 10);
    pane().logList()->SetCurSel(-1);
    post(11);
    post(0);
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(selectedLine(), 1);
}

TEST_F(DeviceEventsTest, ColourLineNeedsAnEntryForTheColourType)
{
    CSerialDevice card = serialCard();
    for (const auto& [type, expected] : {std::pair{0, u"Screen colour: Single colour"_s},
                                         {2, u"Screen colour: Full colour"_s},
                                         {3, u"Screen colour"_s},
                                         {-1, u"Screen colour"_s}}) {
        card.colorType = type;
        pane().OnClearLog();
        post(1, card);
        EXPECT_EQ(lines().last().text, expected) << "colour type " << type;
    }
}

TEST_F(DeviceEventsTest, NewDeviceStartsTheClockTimerOnlyWithAutomaticTime)
{
    theSystemSettings().autoUpdateTime = 0;
    post(1, serialCard());
    EXPECT_FALSE(fixture.frame().hasTimer(ControllerActivity::kTimeSyncTimer));

    theSystemSettings().autoUpdateTime = 1;
    CSerialDevice second = serialCard();
    second.comPort = 8;
    fixture.frame().activity().SetSearching(true);
    post(1, second);
    EXPECT_FALSE(fixture.frame().hasTimer(ControllerActivity::kTimeSyncTimer));

    EXPECT_TRUE(sent.empty());

    fixture.frame().activity().SetSearching(false);
    second.comPort = 9;
    post(1, second);
    EXPECT_TRUE(fixture.frame().hasTimer(ControllerActivity::kTimeSyncTimer));
    // At once every controller found so far: the three on serial ports, then the network.
    ASSERT_EQ(sent.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(setsTheClock(sent[size_t(i)], DialectSerial)) << i;
        EXPECT_EQ(sent[size_t(i)].packet.device, (std::array{3, 8, 9})[size_t(i)]);
    }
    EXPECT_TRUE(setsTheClock(sent[3], DialectEthernet));

    // A known Wi-Fi card is set first.
    CSerialDevice wifi = serialCard();
    wifi.wifi = 1;
    post(1, wifi);
    sent.clear();
    fixture.frame().activity().SyncTimeToScreens();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_TRUE(setsTheClock(sent.front(), DialectWifi));
    EXPECT_TRUE(setsTheClock(sent.back(), DialectEthernet));

    // Nothing once automatic time setting is off.
    sent.clear();
    theSystemSettings().autoUpdateTime = 0;
    fixture.frame().activity().SyncTimeToScreens();
    EXPECT_TRUE(sent.empty());
}

TEST_F(DeviceEventsTest, SortEntriesOnlyChangeTheMenuButton)
{
    const QToolButton* button = nullptr;
    for (const QToolButton* candidate : pane().findChildren<QToolButton*>()) {
        if (candidate->menu())
            button = candidate;
    }
    ASSERT_NE(button, nullptr);
    QStringList texts;
    QList<int> ids;
    for (QAction* action : button->menu()->actions()) {
        texts.append(action->text());
        ids.append(action->data().toInt());
    }
    EXPECT_EQ(ids, (QList<int>{146, 147, 148, 145}));
    EXPECT_EQ(texts, (QStringList{u"Sort alphabetically"_s, u"Sort by type"_s, u"Sort by access"_s,
                                  u"Group by type"_s}));
    EXPECT_EQ(pane().currentSort(), 145);
    EXPECT_TRUE(button->menu()->actions().last()->isChecked());

    pane().AddLogLine(u"b"_s, 0);
    pane().AddLogLine(u"a"_s, 0);
    const QIcon before = button->icon();
    button->menu()->actions().first()->trigger();
    EXPECT_EQ(pane().currentSort(), 146);
    EXPECT_TRUE(button->menu()->actions().first()->isChecked());
    EXPECT_FALSE(button->menu()->actions().last()->isChecked());
    EXPECT_NE(button->icon().cacheKey(), before.cacheKey());
    EXPECT_EQ(lines(), (QList<Line>{{u"b"_s, 0}, {u"a"_s, 0}}));
}

} // namespace
