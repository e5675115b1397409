// The card pages against simulated network controllers on loopback: the search, the address
// change the card applies, the association with a screen, and the faults of the replies.

#include "comm/comm_messages.h"
#include "comm/device_records.h"
#include "controls/colour_label.h"
#include "controls/lists/colour_list.h"
#include "controls/lists/notifying_colour_combo.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "protocol/command_frame.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "service/connection/connection_sheet.h"
#include "service/connection/ip_address_edit.h"
#include "service/connection/ip_tool_card_page.h"
#include "service/connection/ip_tool_sheet.h"
#include "service/connection/network_page.h"
#include "shell/app/application.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;

namespace {

constexpr int kEthernetModel = 34;
const QStringList kTwoCards = {u"medium=net"_s, u"medium=net"_s};

int rowOf(const CColourList* list, const QString& ip)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->text(2) == ip)
            return row;
    }
    return -1;
}

// Searches and waits until the page lists `count` cards and the search has ended.
bool searchFinds(CCardAddressPage& page, int count)
{
    page.OnScan();
    return processEventsUntil(
        [&] {
            return page.cardList()->topLevelItemCount() == count &&
                   page.statusLine()->text().endsWith(u"The search is complete."_s);
        },
        10000);
}

void selectRow(CColourList* list, int row)
{
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}

TEST(NetworkPage, FindsTwoCardsChangesOneAndFindsItAtItsNewAddress)
{
    testsupport::ServiceFrame f(kTwoCards);
    ASSERT_TRUE(f.simulator()->ready());
    CScreen* screen = f.addScreen(kMediumRelay, kEthernetModel, "10.0.0.1");
    CConnectionSheet sheet(f.host());
    CNetworkPage& page = *sheet.networkPage();
    // No card is the screen's yet: its own address stands in the fields.
    EXPECT_EQ(page.ipEdit()->text(), u"10.0.0.1"_s);
    EXPECT_EQ(page.macEdit()->text(), u"00-00-00-00-00-00"_s);
    EXPECT_FALSE(f.frame().hasTimer(ControllerActivity::kNetworkPollTimer));

    ASSERT_TRUE(searchFinds(page, 2));
    EXPECT_TRUE(f.frame().activity().isSearching());
    const int row = rowOf(page.cardList(), u"127.0.0.2"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(page.cardList()->topLevelItem(row)->text(0), u"not set"_s);

    selectRow(page.cardList(), row);
    page.OnAssociate();
    EXPECT_EQ(screen->controllerAddress, "127.0.0.2");
    EXPECT_EQ(page.cardList()->topLevelItem(row)->text(0), u"Screen-1"_s);
    EXPECT_EQ(page.macEdit()->text(), u"02-00-00-00-00-02"_s);

    page.ipEdit()->setText(u"127.0.0.42"_s);
    page.macBox()->setChecked(true);
    page.OnRandomMac([] { return 0xABC; });
    EXPECT_EQ(page.previousMac(), u"02-00-00-00-00-02"_s);
    page.OnSetting();
    EXPECT_TRUE(f.frame().activity().isBusy());
    ASSERT_TRUE(processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 10000));
    EXPECT_TRUE(page.statusLine()->text().endsWith(u"The network address was set."_s))
        << page.statusLine()->text().toStdString();
    EXPECT_TRUE(f.simulator()->waitForLine(
        u"address 2 ip=127.0.0.42 mask=255.0.0.0 gateway=0.0.0.0 mac=60-00-AB-AB-AB-AB"_s));
    EXPECT_EQ(page.cardList()->topLevelItem(row)->text(2), u"127.0.0.42"_s);
    EXPECT_EQ(page.cardList()->topLevelItem(row)->text(1), u"60-00-AB-AB-AB-AB"_s);
    EXPECT_EQ(page.currentCardIp(), u"127.0.0.42"_s);

    // The other card kept its address; the changed one answers with its new one.
    ASSERT_TRUE(searchFinds(page, 2));
    EXPECT_GE(rowOf(page.cardList(), u"127.0.0.1"_s), 0);
    const int moved = rowOf(page.cardList(), u"127.0.0.42"_s);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(page.cardList()->topLevelItem(moved)->text(1), u"60-00-AB-AB-AB-AB"_s);

    sheet.accept();
    EXPECT_EQ(screen->communicationType, kMediumRelay);
    EXPECT_EQ(screen->controllerAddress, "127.0.0.42");
}

TEST(NetworkPage, RefusedTextsAndRepliesChangeNothing)
{
    testsupport::ServiceFrame f(kTwoCards);
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumRelay, kEthernetModel);
    CConnectionSheet sheet(f.host());
    CNetworkPage& page = *sheet.networkPage();
    ASSERT_TRUE(searchFinds(page, 2));

    // A short address reply is no card.
    postMessage(&page, WM_CARD_ADDRESS_REPLY, 19, 0, QByteArray(19, '\1'));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.cardList()->topLevelItemCount(), 2);

    // Half an address or a MAC that is not six pairs never reaches a card.
    page.ipEdit()->setText(u"127.0.0"_s);
    page.OnSetting();
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_TRUE(page.statusLine()->text().contains(u"An address is not complete"_s));
    page.ipEdit()->setText(u"127.0.0.7"_s);
    page.macEdit()->setText(u"60-00-AB"_s);
    page.macBox()->setChecked(true);
    page.OnSetting();
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_TRUE(page.statusLine()->text().contains(u"six pairs"_s));
}

// The selected screen's card, associated before the sheet opens (so no row of the network page
// is chosen), is changed to 127.0.0.77 in the fields, and each page gets a reply while its
// operation runs. The network page takes every reply with result 0 but the time-out's as the
// card's acceptance; the IP management tool only the address change's own kind.
TEST(CardPages, WhichRepliesAcceptAnAddressChange)
{
    struct Case
    {
        const char* name;
        int kind;
        int result;
        bool networkPageAccepts;
        bool ipToolAccepts;
    };
    const Case cases[] = {
        {"the address change's kind", CCardAddressPage::kAddressChangeKind, 0, true, true},
        {"another kind", DialectEthernet, 0, true, false},
        {"refused", CCardAddressPage::kAddressChangeKind, 1, false, false},
        {"the time-out", int(ReplyTimeoutCode), 0, false, false},
    };
    testsupport::ServiceFrame f;
    f.addScreen(kMediumRelay, kEthernetModel, "127.0.0.9");
    CNetworkDevice card;
    card.ipAddress = "127.0.0.9";
    card.macAddress = "02-00-00-00-00-09";
    card.subnetMask = "255.0.0.0";
    card.gateway = "0.0.0.0";
    card.screenIndex = 0;
    for (const Case& c : cases) {
        for (const bool networkPage : {true, false}) {
            const std::string name =
                std::string(c.name) + (networkPage ? ", network page" : ", IP tool");
            f.host().foundCards() = {card};
            std::unique_ptr<QDialog> sheet;
            CCardAddressPage* page = nullptr;
            if (networkPage) {
                auto comm = std::make_unique<CConnectionSheet>(f.host());
                page = comm->networkPage();
                sheet = std::move(comm);
            } else {
                auto tool = std::make_unique<CIpToolSheet>(f.host(), true);
                page = tool->cardPage();
                selectRow(page->cardList(), 0);
                sheet = std::move(tool);
            }
            ASSERT_EQ(page->ipEdit()->text(), u"127.0.0.9"_s) << name;
            page->ipEdit()->setText(u"127.0.0.77"_s);
            f.frame().activity().BeginDeviceOperation(DialectEthernet, page, false, 0);
            sendMessage(page, WM_DEVICE_REPLY2, WPARAM(c.kind), c.result);

            const bool accepted = networkPage ? c.networkPageAccepts : c.ipToolAccepts;
            EXPECT_EQ(f.host().foundCards().front().ipAddress,
                      accepted ? "127.0.0.77" : "127.0.0.9")
                << name;
            // No row of the network page was chosen: no cell there is known to show the card.
            const bool cellChanged = accepted && !networkPage;
            EXPECT_EQ(page->cardList()->topLevelItem(0)->text(2),
                      cellChanged ? u"127.0.0.77"_s : u"127.0.0.9"_s)
                << name;
            // A reply ends the operation; at the time-out the frame ends it itself.
            EXPECT_EQ(f.frame().activity().isBusy(), c.kind == int(ReplyTimeoutCode)) << name;
            f.frame().activity().EndDeviceOperation();
        }
    }
}

TEST(IpToolCardPage, CombosOfferRelayScreensAndOkStoresTheAssociation)
{
    testsupport::ServiceFrame f(kTwoCards);
    ASSERT_TRUE(f.simulator()->ready());
    CScreen* relay = f.addScreen(kMediumRelay, kEthernetModel, "127.0.0.1");
    f.addScreen(kMediumEthernet, kEthernetModel);                  // Simplify: not offered
    CScreen* unticked = f.addScreen(kMediumRelay, kEthernetModel); // nothing to send: not offered
    unticked->GetProgram(0)->ProgramCheck = 0;

    CIpToolSheet sheet(f.host(), true);
    CIpToolCardPage& page = *sheet.cardPage();
    ASSERT_TRUE(searchFinds(page, 2));
    const int first = rowOf(page.cardList(), u"127.0.0.1"_s);
    const int second = rowOf(page.cardList(), u"127.0.0.2"_s);
    CNotifyingColourCombo* combo = page.associationCombo(second);
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), u"not set"_s);
    EXPECT_EQ(combo->itemText(1), u"Screen-1"_s);
    // The card at the screen's relay address shows that screen.
    EXPECT_EQ(page.associationCombo(first)->selectedData(), 0);
    EXPECT_EQ(combo->selectedData(), -1);

    // Sorting builds new combos that keep what each row showed.
    combo->SelectByItemData(0);
    page.associationCombo(first)->SelectByItemData(-1);
    // The cards answer the search in either order; the second click reverses the first's.
    page.cardList()->OnColumnClick(2);
    const int sortedOnce = rowOf(page.cardList(), u"127.0.0.2"_s);
    page.cardList()->OnColumnClick(2);
    const int sortedSecond = rowOf(page.cardList(), u"127.0.0.2"_s);
    EXPECT_NE(sortedSecond, sortedOnce);
    EXPECT_EQ(page.associationCombo(sortedSecond)->selectedData(), 0);

    // Without the reset box OK sends nothing; it stores the association.
    selectRow(page.cardList(), sortedSecond);
    EXPECT_EQ(page.ipEdit()->text(), u"127.0.0.2"_s);
    EXPECT_TRUE(page.resetBox()->isEnabled());
    sheet.accept();
    EXPECT_FALSE(f.frame().activity().isBusy());
    EXPECT_EQ(relay->controllerAddress, "127.0.0.2");
    const auto& cards = f.app().devices().networkDevices();
    for (const CNetworkDevice& card : cards)
        EXPECT_EQ(card.screenIndex, card.ipAddress == "127.0.0.2" ? 0 : -1) << card.ipAddress;
}

TEST(IpToolCardPage, AcceptedChangeMovesTheRowTheCardAndTheLibrarysWayToIt)
{
    testsupport::ServiceFrame f(kTwoCards);
    ASSERT_TRUE(f.simulator()->ready());
    f.addScreen(kMediumRelay, kEthernetModel);
    CIpToolSheet sheet(f.host(), true);
    CIpToolCardPage& page = *sheet.cardPage();
    ASSERT_TRUE(searchFinds(page, 2));
    // The second card: the first claims the simulator's own address, 127.0.0.1, which the
    // library would then take for the card's real one.
    selectRow(page.cardList(), rowOf(page.cardList(), u"127.0.0.2"_s));
    page.resetBox()->setChecked(true);
    page.ipEdit()->setText(u"127.0.0.51"_s);
    page.gatewayEdit()->setText(u"127.0.0.254"_s);
    page.OnSetting();
    ASSERT_TRUE(processEventsUntil([&] { return !f.frame().activity().isBusy(); }, 10000));
    EXPECT_TRUE(page.statusLine()->text().endsWith(u"The network address was set."_s));
    const int row = rowOf(page.cardList(), u"127.0.0.51"_s);
    ASSERT_GE(row, 0);
    // Without the MAC box the card keeps its MAC.
    EXPECT_EQ(page.cardList()->topLevelItem(row)->text(1), u"02-00-00-00-00-02"_s);
    EXPECT_EQ(page.cardList()->topLevelItem(row)->text(4), u"127.0.0.254"_s);
    const auto& cards = f.app().devices().networkDevices();
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](const CNetworkDevice& card) {
        return card.ipAddress == "127.0.0.51" && card.macAddress == "02-00-00-00-00-02" &&
               card.gateway == "127.0.0.254";
    }));

    // The library reaches the card at its new address: a read-back sent there is answered.
    PacketType readBack;
    readBack.data = MakeCmdPacket04(DialectScreenAddress);
    readBack.kind = DialectScreenAddress;
    readBack.address = "127.0.0.51";
    testsupport::MessageRecorder recorder;
    readBack.replyWindow = &recorder;
    f.app().comm().SendPacket(readBack, false);
    EXPECT_TRUE(recorder.waitForCount(WM_DEVICE_DATA, 1)) << recorder.describe();
}

} // namespace
