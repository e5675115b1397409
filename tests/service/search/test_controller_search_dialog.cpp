// The controller search: the rows and screens made of the answers, Load's question and
// selection rules against answers posted as the library posts them, a real search of simulated
// network and serial controllers, and closing the dialog while the serial search still runs.

#include "comm/comm_library.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "service/search/controller_search_dialog.h"
#include "service/search/found_screen_entry.h"
#include "shell/frame/commands/frame_commands.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

// The leading bytes of a controller's "HS" parameter block: model, size and colour type.
QByteArray hsReply(int cardType, int width, int height, int colour)
{
    QByteArray reply(27, '\0');
    reply[0] = 'H';
    reply[1] = 'S';
    reply[2] = char(cardType);
    reply[18] = char(width >> 8);
    reply[19] = char(width & 0xFF);
    reply[20] = char(height >> 8);
    reply[21] = char(height & 0xFF);
    reply[22] = char(colour);
    return reply;
}

const QByteArray kBrokenReply = "XS and nothing a controller would say";

TEST(FoundScreens, RowsNameTheConnectionAndShowColourAndSize)
{
    testsupport::loadEnglishTexts();
    CSerialDevice named;
    named.comPort = 3;
    named.portName = u"/dev/ttyUSB1"_s;
    const std::vector<CSerialDevice> ports = {named};
    struct Case
    {
        const char* name;
        FoundScreenEntry entry;
        FoundScreenRow row;
    };
    const Case cases[] = {
        {"a serial port by its system name",
         portEntry(hsReply(24, 256, 64, 2), 3),
         {u"/dev/ttyUSB1"_s, u"Full colour"_s, u"256 X 64"_s}},
        {"a serial port without a name",
         portEntry(hsReply(24, 64, 32, 0), 5),
         {u"COM5"_s, u"Single colour"_s, u"64 X 32"_s}},
        {"Wi-Fi",
         portEntry(hsReply(35, 96, 16, 1), -1),
         {u"WIFI"_s, u"Two colours"_s, u"96 X 16"_s}},
        {"a colour type the list does not name",
         networkEntry(hsReply(24, 64, 32, 3), "127.0.0.2"),
         {u"127.0.0.2"_s, {}, u"64 X 32"_s}},
        {"an answer that does not parse",
         networkEntry(kBrokenReply, "127.0.0.3"),
         {u"127.0.0.3"_s, {}, {}}},
    };
    for (const Case& c : cases) {
        const FoundScreenRow row = foundScreenRow(c.entry, ports);
        EXPECT_EQ(row.connection, c.row.connection) << c.name;
        EXPECT_EQ(row.colour, c.row.colour) << c.name;
        EXPECT_EQ(row.size, c.row.size) << c.name;
    }
}

TEST(FoundScreens, EachKindLoadsWithTheMediumAndAddressThatReachIt)
{
    struct Case
    {
        const char* name;
        FoundScreenEntry entry;
        int medium;
        QByteArray relayAddress;
        int serialDeviceId;
    };
    const Case cases[] = {
        {"serial", portEntry(hsReply(24, 128, 32, 0), 3), kMediumSerial, "3", 3},
        {"network", networkEntry(hsReply(24, 128, 32, 0), "127.0.0.2"), kMediumRelay, "127.0.0.2",
         -1},
        // Not a relay at the address "-1", where every later send would have gone.
        {"Wi-Fi", portEntry(hsReply(35, 128, 32, 0), -1), kMediumWifi, "", -1},
    };
    for (const Case& c : cases) {
        const std::optional<ScreenToLoad> screen = screenToLoad(c.entry);
        ASSERT_TRUE(screen) << c.name;
        EXPECT_EQ(screen->medium, c.medium) << c.name;
        EXPECT_EQ(screen->params.controllerAddress, c.relayAddress) << c.name;
        EXPECT_EQ(screen->params.serialDeviceId, c.serialDeviceId) << c.name;
        EXPECT_EQ(screen->params.width, 128) << c.name;
    }
    EXPECT_FALSE(screenToLoad(portEntry(kBrokenReply, 3)));
}

TEST(FoundScreens, LoadTakesTheSelectionOrTheOnlyRow)
{
    using Rows = std::optional<std::vector<int>>;
    EXPECT_EQ(rowsToLoad({2, 0}, 3), Rows(std::vector<int>{0, 2}));
    EXPECT_EQ(rowsToLoad({}, 1), Rows(std::vector<int>{0}));
    EXPECT_EQ(rowsToLoad({}, 2), std::nullopt);
}

// A search dialog in a main frame without controllers, whose answers the test posts as the
// library posts them; they are listed once the (empty) serial search has ended.
struct SearchWithAnswers
{
    explicit SearchWithAnswers(const std::vector<FoundScreenEntry>& answers)
    {
        ServiceTimings timings = testsupport::shortTimings();
        timings.searchEnd_ms = 100;
        f.frame().commands().service().SetHost(
            std::make_unique<FrameServiceHost>(f.frame(), f.prompts, timings));
        dialog = std::make_unique<CControllerSearchDialog>(f.host());
        QObject::connect(dialog.get(), &QDialog::finished, [this] { finished = true; });
        for (const FoundScreenEntry& answer : answers) {
            if (answer.kind == FoundScreenEntry::Network)
                postMessage(dialog.get(), WM_FOUND_NETWORK_CONTROLLER, answer.reply.size(), 0,
                            NetworkReadBack{answer.reply, answer.address});
            else
                postMessage(dialog.get(), WM_FOUND_PORT_CONTROLLER, answer.reply.size(),
                            answer.address.toInt(), answer.reply);
        }
        listed = processEventsUntil(
            [&] { return dialog->list()->rowCount() == int(answers.size()); }, 15000);
    }

    void selectRows(const std::vector<int>& rows)
    {
        for (const int row : rows)
            dialog->list()->selectionModel()->select(dialog->list()->model()->index(row, 0),
                                                     QItemSelectionModel::Select |
                                                         QItemSelectionModel::Rows);
    }

    int screenCount() { return f.app().document().GetScreenCount(); }

    testsupport::ServiceFrame f;
    std::unique_ptr<CControllerSearchDialog> dialog;
    bool listed = false;
    bool finished = false;
};

TEST(ControllerSearchDialog, YesReplacesTheScreensNoAddsToThemCancelLoadsNothing)
{
    struct Case
    {
        PromptAnswer answer;
        int screens;        // afterwards
        int firstNewScreen; // the index of the first loaded screen
    };
    const Case cases[] = {
        {PromptAnswer::Yes, 2, 0},
        {PromptAnswer::No, 3, 1},
        {PromptAnswer::Cancel, 1, -1},
    };
    for (const Case& c : cases) {
        SearchWithAnswers s({networkEntry(hsReply(24, 256, 64, 2), "127.0.0.2"),
                             portEntry(hsReply(35, 96, 16, 0), -1)});
        ASSERT_TRUE(s.listed);
        s.f.addScreen(kMediumSerial);
        EXPECT_TRUE(s.dialog->loadButton()->isEnabled());
        s.selectRows({1, 0});
        s.f.prompts.threeWayAnswer = c.answer;
        s.dialog->OnLoadScreens();
        EXPECT_TRUE(s.finished);
        EXPECT_EQ(s.f.prompts.asked, std::vector<QString>{u"ClearScreeData"_s});
        ASSERT_EQ(s.screenCount(), c.screens);
        if (c.firstNewScreen < 0)
            continue;
        const CScreen* network = s.f.app().document().GetScreen(c.firstNewScreen);
        EXPECT_EQ(network->communicationType, kMediumRelay);
        EXPECT_EQ(network->controllerAddress, "127.0.0.2");
        EXPECT_EQ(network->width, 256);
        const CScreen* wifi = s.f.app().document().GetScreen(c.firstNewScreen + 1);
        EXPECT_EQ(wifi->communicationType, kMediumWifi);
        EXPECT_EQ(wifi->controllerAddress, "");
    }
}

TEST(ControllerSearchDialog, WithoutASelectionOnlyASingleRowLoads)
{
    SearchWithAnswers one({portEntry(hsReply(24, 64, 32, 0), 4)});
    ASSERT_TRUE(one.listed);
    one.f.prompts.threeWayAnswer = PromptAnswer::No;
    one.dialog->OnLoadScreens();
    EXPECT_TRUE(one.finished);
    ASSERT_EQ(one.screenCount(), 1);
    EXPECT_EQ(one.f.app().document().GetScreen(0)->communicationType, kMediumSerial);
    EXPECT_EQ(one.f.app().document().GetScreen(0)->serialDeviceId, 4);

    SearchWithAnswers two(
        {portEntry(hsReply(24, 64, 32, 0), 4), networkEntry(hsReply(24, 64, 32, 0), "127.0.0.2")});
    ASSERT_TRUE(two.listed);
    two.f.prompts.threeWayAnswer = PromptAnswer::Yes;
    two.dialog->OnLoadScreens();
    EXPECT_FALSE(two.finished);
    ASSERT_EQ(two.f.prompts.told.size(), 1u);
    EXPECT_EQ(two.f.prompts.told.front().key, u"PleaseSelectScreen"_s);
    EXPECT_EQ(two.screenCount(), 0);
}

TEST(ControllerSearchDialog, FindsNetworkAndSerialControllersAndLoadsThem)
{
    testsupport::ServiceFrame f({u"medium=net,model=Tarnis-114,width=256,height=64,color=2"_s,
                                 u"medium=net,model=Tarnis-134,width=64,height=32,color=0"_s,
                                 u"medium=serial,model=Tarnis-124,width=128,height=16,color=1"_s,
                                 u"medium=wifi,model=Tarnis-135,width=96,height=48,color=1"_s});
    ASSERT_TRUE(f.simulator()->ready());
    // The read-backs reach the controllers the network and Wi-Fi searches have found.
    ASSERT_TRUE(
        processEventsUntil([&] { return f.app().devices().networkDevices().size() == 2; }, 15000));
    f.app().comm().searchWifi();
    ASSERT_TRUE(processEventsUntil([&] { return !f.host().wifiDevices().empty(); }, 15000));
    CControllerSearchDialog dialog(f.host());
    EXPECT_TRUE(f.frame().activity().isSearching());
    EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
    ASSERT_TRUE(processEventsUntil([&] { return dialog.list()->rowCount() == 4; }, 20000))
        << dialog.entries().size();

    ASSERT_EQ(f.app().devices().portDevices().size(), 1u);
    const QString serialPort = f.app().devices().portDevices().front().portName;
    std::vector<QStringList> rows;
    for (int row = 0; row < 4; ++row) {
        QStringList texts;
        for (int column = 0; column < 3; ++column)
            texts << dialog.list()->item(row, column)->text();
        rows.push_back(texts);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<QStringList> expected = {
        {u"127.0.0.1"_s, u"Full colour"_s, u"256 X 64"_s},
        {u"127.0.0.2"_s, u"Single colour"_s, u"64 X 32"_s},
        {serialPort, u"Two colours"_s, u"128 X 16"_s},
        {u"WIFI"_s, u"Two colours"_s, u"96 X 48"_s},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);

    dialog.list()->selectAll();
    f.prompts.threeWayAnswer = PromptAnswer::No;
    dialog.OnLoadScreens();
    ASSERT_EQ(f.app().document().GetScreenCount(), 4);
    int serialScreens = 0;
    for (int screen = 0; screen < 4; ++screen) {
        const CScreen* loaded = f.app().document().GetScreen(screen);
        // A Wi-Fi controller is reached without a relay address.
        if (loaded->communicationType == kMediumWifi) {
            EXPECT_TRUE(loaded->controllerAddress.isEmpty());
        }
        if (loaded->communicationType == kMediumSerial) {
            ++serialScreens;
            EXPECT_EQ(loaded->serialDeviceId, f.app().devices().portDevices().front().comPort);
        }
    }
    EXPECT_EQ(serialScreens, 1);
    // Closing gave the main frame its polling back.
    EXPECT_FALSE(f.frame().activity().isSearching());
    EXPECT_TRUE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));
}

TEST(ControllerSearchDialog, ClosingDuringTheSerialSearchEndsTheThreadSafely)
{
    testsupport::ServiceFrame f({u"medium=serial,model=Tarnis-124"_s});
    ASSERT_TRUE(f.simulator()->ready());
    auto dialog = std::make_unique<CControllerSearchDialog>(f.host());
    EXPECT_TRUE(dialog->searchThreadRunning());
    dialog->reject();
    EXPECT_FALSE(dialog->searchThreadRunning());
    EXPECT_FALSE(f.frame().activity().isSearching());
    dialog.reset();

    // The search the dialog began was handed back to the log pane: the controller on the serial
    // port is known again, without a search of the user's.
    EXPECT_TRUE(f.app().devices().portDevices().empty());
    EXPECT_TRUE(
        processEventsUntil([&] { return f.app().devices().portDevices().size() == 1; }, 20000));
}

} // namespace
