// The automatic scan-mode search, driven as the basic page drives it, against a host that plays
// the send path: one operation at a time, a command meeting it waits as the one pending command
// and goes out once the operation ended, and the test answers each command as the controller.

#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "params/scan_mode/scan_search.h"
#include "protocol/command_packets.h"
#include "protocol/packet_type.h"
#include "tests/params/params_test_host.h"
#include "tests/support/test_support.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

class SendPathHost : public testsupport::TestParamsHost
{
public:
    bool serialFound = true;
    bool networkFound = true;
    QString refusal;            // the reason every command is refused with; empty: none
    std::vector<int> wire;      // the commands that went out, in order
    int unanswered = 0;         // of those, the ones the controller has not answered yet
    std::optional<int> waiting; // the pending command

    bool hasSerialControllers() const override { return serialFound; }
    bool hasNetworkControllers() const override { return networkFound; }
    ParamsSendResult sendParameterCommand(QObject*, std::uint8_t code) override
    {
        if (!refusal.isEmpty())
            return {false, refusal};
        if (operationRunning || waiting) {
            waiting = code;
            return {};
        }
        goOut(code);
        return {true, {}};
    }
    void endDeviceOperation() override
    {
        ++operationsEnded;
        operationRunning = false;
        QTimer::singleShot(0, &m_context, [this] {
            if (waiting && !operationRunning) {
                goOut(*waiting);
                waiting.reset();
            }
        });
    }

private:
    void goOut(int code)
    {
        wire.push_back(code);
        ++unanswered;
        operationRunning = true;
    }
    QObject m_context;
};

constexpr int kBegin = ControlScanSearchBegin;
constexpr int kEnd = ControlScanSearchEnd;
constexpr int kMode0 = ControlScanModeBase;

struct SearchFixture
{
    explicit SearchFixture(int modes, int medium = kMediumEthernet)
    {
        host.doc.AddScreen()->communicationType = medium;
        host.selectedScreen = 0;
        search = std::make_unique<ScanSearch>(host, params, modes, &page);
        search->setInterval_ms(0);
    }

    // The controller answers the command that went out, in the family of the screen's dialect.
    void answer(MessageId family = WM_DEVICE_REPLY2, WPARAM command = 0x13)
    {
        --host.unanswered;
        search->OnOperationReply({family, command, 0, {}});
    }
    bool waitForWire(std::size_t count)
    {
        return testsupport::processEventsUntil([&] { return host.wire.size() >= count; });
    }
    // Answers every command until the end of the search was answered.
    bool answerToTheEnd()
    {
        while (!(host.unanswered == 0 && !host.waiting && !host.wire.empty() &&
                 host.wire.back() == kEnd)) {
            if (!testsupport::processEventsUntil([&] { return host.unanswered > 0; }))
                return false;
            answer();
        }
        return true;
    }
    void expectIdle(const char* when) const
    {
        EXPECT_FALSE(search->searching()) << when;
        EXPECT_EQ(search->beginTextKey(), u"Begin"_s) << when;
        EXPECT_TRUE(search->manualStepsEnabled()) << when;
        EXPECT_EQ(search->highlightedMode(), -1) << when;
        EXPECT_FALSE(search->armedStep_ms()) << when;
    }

    SendPathHost host;
    ScreenInfo params;
    QWidget page;
    std::unique_ptr<ScanSearch> search;
};

TEST(ScanSearch, ShowsEveryModeInTurnThenEndsIdleWithTheLastModeKept)
{
    struct Family
    {
        MessageId reply;
        WPARAM command;
    };
    for (const Family family : {Family{WM_DEVICE_REPLY, 0xA4}, Family{WM_DEVICE_REPLY2, 0x13}}) {
        SCOPED_TRACE(family.reply);
        SearchFixture f(4);
        f.search->OnBegin();
        EXPECT_EQ(f.host.wire, std::vector<int>{kBegin});
        EXPECT_TRUE(f.search->searching());
        EXPECT_EQ(f.search->beginTextKey(), u"Pause"_s);
        EXPECT_FALSE(f.search->manualStepsEnabled());
        for (int mode = 0; mode < 3; ++mode) {
            f.answer(family.reply, family.command);
            ASSERT_TRUE(f.waitForWire(std::size_t(mode) + 2)) << mode;
            EXPECT_EQ(f.host.wire.back(), kMode0 + mode);
            EXPECT_EQ(f.params.scanMode, mode);
            EXPECT_EQ(f.search->highlightedMode(), mode);
        }
        // The last mode goes out; the end waits for its answer instead of being lost.
        f.answer(family.reply, family.command);
        ASSERT_TRUE(f.waitForWire(5));
        EXPECT_EQ(f.host.wire.back(), kMode0 + 3);
        EXPECT_EQ(f.host.waiting, std::optional<int>(kEnd));
        f.expectIdle("after the last mode");
        EXPECT_EQ(f.params.scanMode, 3);
        EXPECT_EQ(f.search->searchIndex(), 3);

        f.answer(family.reply, family.command);
        ASSERT_TRUE(f.waitForWire(6));
        EXPECT_EQ(f.host.wire,
                  (std::vector<int>{kBegin, kMode0, kMode0 + 1, kMode0 + 2, kMode0 + 3, kEnd}));
        f.answer(family.reply, family.command);
        f.expectIdle("after the end was answered");
        // Each answer ended the operation the page owned, and its text is shown.
        EXPECT_EQ(f.host.operationsEnded, 6);
        EXPECT_EQ(f.search->statusText(), f.host.replyText({family.reply, family.command, 0, {}}));
    }
}

TEST(ScanSearch, TheFirstModeFollowsTheBeginAtOnceAndEachNextTheChosenInterval)
{
    struct Case
    {
        int entry; // -1: the list's entry at start
        int interval_ms;
    };
    for (const Case c : {Case{-1, 3000}, Case{4, 5000}, Case{14, 15000}}) {
        SearchFixture f(10);
        f.search->OnIntervalChosen(ScanSearch::kDefaultIntervalEntry);
        if (c.entry >= 0)
            f.search->OnIntervalChosen(c.entry);
        f.search->OnBegin();
        f.answer();
        EXPECT_EQ(f.search->armedStep_ms(), std::optional<int>(1)) << c.entry;
        ASSERT_TRUE(f.waitForWire(2)) << c.entry;
        f.answer();
        EXPECT_EQ(f.search->armedStep_ms(), std::optional<int>(c.interval_ms)) << c.entry;
    }
}

TEST(ScanSearch, StopDuringAPendingReplySendsTheEndOnceTheControllerAnswered)
{
    SearchFixture f(10);
    f.search->OnBegin();
    f.answer();
    ASSERT_TRUE(f.waitForWire(2));
    // Clearing the check box stops the search while the controller still shows mode 0.
    f.search->OnAutoSearchCleared();
    f.expectIdle("stopped");
    EXPECT_EQ(f.host.wire, (std::vector<int>{kBegin, kMode0}));
    f.answer();
    ASSERT_TRUE(f.waitForWire(3));
    EXPECT_EQ(f.host.wire, (std::vector<int>{kBegin, kMode0, kEnd}));
    f.expectIdle("the end went out");
    EXPECT_EQ(f.params.scanMode, 0);
}

TEST(ScanSearch, PauseAndResumeDuringAPendingReplyGoOnWhereTheSearchStood)
{
    SearchFixture f(3);
    f.search->setInterval_ms(20);
    f.search->OnBegin();
    f.answer();
    ASSERT_TRUE(f.waitForWire(2));
    f.search->OnBegin();
    EXPECT_TRUE(f.search->paused());
    EXPECT_EQ(f.search->beginTextKey(), u"Begin"_s);
    f.search->OnBegin();
    EXPECT_EQ(f.search->beginTextKey(), u"Pause"_s);
    // The resumed mode waits for the answer to the one the controller shows.
    EXPECT_EQ(f.host.wire, (std::vector<int>{kBegin, kMode0}));
    EXPECT_EQ(f.host.waiting, std::optional<int>(kMode0 + 1));
    f.answer();
    ASSERT_TRUE(f.waitForWire(3));
    EXPECT_EQ(f.host.wire.back(), kMode0 + 1);

    ASSERT_TRUE(f.answerToTheEnd());
    const std::vector<int> tail(f.host.wire.end() - 2, f.host.wire.end());
    EXPECT_EQ(tail, (std::vector<int>{kMode0 + 2, kEnd}));
    EXPECT_TRUE(std::is_sorted(f.host.wire.begin() + 1, f.host.wire.end() - 1));
    f.expectIdle("at the end");
    EXPECT_EQ(f.params.scanMode, 2);

    // Paused before the answer came, the search arms no step until it resumes.
    SearchFixture paused(3);
    paused.search->OnBegin();
    paused.search->OnBegin();
    paused.answer();
    EXPECT_FALSE(paused.search->armedStep_ms());
    paused.search->OnBegin();
    EXPECT_EQ(paused.host.wire, (std::vector<int>{kBegin, kMode0}));
}

TEST(ScanSearch, PrevAndNextShowTheNeighbouringModeWrappingAtTheEnds)
{
    struct Case
    {
        int scanMode;
        bool next;
        int shown;
    };
    for (const Case c : {Case{9, true, 0}, Case{0, false, 9}, Case{4, true, 5}, Case{4, false, 3},
                         Case{42, true, 0}, Case{42, false, 9}}) {
        SearchFixture f(10);
        f.params.scanMode = c.scanMode;
        c.next ? f.search->OnNextScan() : f.search->OnPrevScan();
        EXPECT_EQ(f.params.scanMode, c.shown) << c.scanMode << c.next;
        EXPECT_EQ(f.search->searchIndex(), c.shown) << c.scanMode << c.next;
        EXPECT_EQ(f.host.wire, std::vector<int>{kMode0 + c.shown}) << c.scanMode << c.next;
        EXPECT_FALSE(f.search->searching());
    }
}

TEST(ScanSearch, BeginWithoutAControllerToReachSaysWhyAndSendsNothing)
{
    struct Case
    {
        const char* what;
        int medium;
        bool serialFound;
        bool networkFound;
        bool selected;
        QString told;
    };
    const Case cases[] = {
        {"serial, none found", kMediumSerial, false, true, true, u"SerialPortIsClosed"_s},
        {"network, none found", kMediumEthernet, true, false, true, u"CannotFindNetWordDrive"_s},
        {"relay, none found", kMediumRelay, true, false, true, u"CannotFindNetWordDrive"_s},
        {"no screen selected", kMediumEthernet, true, true, false, u"PleaseSelectAFile"_s},
    };
    for (const Case& c : cases) {
        SearchFixture f(10, c.medium);
        f.host.serialFound = c.serialFound;
        f.host.networkFound = c.networkFound;
        if (!c.selected)
            f.host.selectedScreen = -1;
        f.search->OnBegin();
        EXPECT_TRUE(f.host.wire.empty()) << c.what;
        EXPECT_EQ(f.host.testPrompts.told, std::vector<QString>{c.told}) << c.what;
        f.expectIdle(c.what);
    }
}

TEST(ScanSearch, OnlyTheAnswerToItsCommandTakesTheNextStep)
{
    struct Case
    {
        const char* what;
        WindowMessage reply;
        int operationsEnded; // the frame ends the one its time-out reports
    };
    const Case cases[] = {
        {"time-out", {WM_DEVICE_REPLY2, ReplyTimeoutCode, 0, {}}, 0},
        {"answer to another command", {WM_DEVICE_REPLY2, 0x14, 0, {}}, 1},
    };
    for (const Case& c : cases) {
        SearchFixture f(10);
        f.search->OnBegin();
        f.search->OnOperationReply(c.reply);
        EXPECT_FALSE(f.search->armedStep_ms()) << c.what;
        EXPECT_EQ(f.host.operationsEnded, c.operationsEnded) << c.what;
        EXPECT_EQ(f.search->statusText(), f.host.replyText(c.reply)) << c.what;
        // The search waits for the user: pausing and resuming shows the next mode again.
        EXPECT_TRUE(f.search->searching()) << c.what;
        f.host.operationRunning = false;
        f.search->OnBegin();
        f.search->OnBegin();
        EXPECT_EQ(f.host.wire, (std::vector<int>{kBegin, kMode0})) << c.what;
    }
}

TEST(ScanSearch, AModeTheSendRefusesEndsTheSearch)
{
    SearchFixture f(10);
    f.search->OnBegin();
    f.host.refusal = u"Relevance"_s;
    f.answer();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !f.search->searching(); }));
    EXPECT_EQ(f.host.testPrompts.told, std::vector<QString>{u"Relevance"_s});
    EXPECT_EQ(f.host.wire, std::vector<int>{kBegin});
    f.expectIdle("refused");
}

} // namespace
