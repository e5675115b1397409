// The replies a link holds back during a chained transfer: they reach their windows in the order
// they were posted, at the place in the event queue where they would have arrived one by one, also
// while a handler runs an event loop of its own, and never reach a window made after theirs went.

#include "comm/requests/reply_mailbox.h"
#include "protocol/packet_type.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"

#include <QEventLoop>

#include <gtest/gtest.h>

#include <optional>

using namespace testsupport;

namespace {

constexpr MessageId kOther = WM_USER + 900;
// Command codes that ask for no data, so that every reply comes as the dialect's reply message.
constexpr std::uint8_t kFirstCode = 0x30;

// Replies of dialect 1 carrying `code`, so that the log tells them apart.
ReplyMailbox::Reply replyFor(MessageRecorder& window, std::uint8_t code)
{
    ReplyMailbox::Reply reply;
    reply.route.window = &window;
    reply.route.windowAlive = &window;
    reply.route.dialect = DialectScreenAddress;
    reply.fields.code = code;
    reply.fields.w1 = 1;
    return reply;
}

// Every message either window handles, as "window:code" (a message of another kind as "other").
struct HandlingLog
{
    explicit HandlingLog(std::vector<MessageRecorder*> windows)
    {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i]->onMessage = [this, i](const WindowMessage& message) {
                entries.push_back(message.id == kOther
                                      ? std::string("other")
                                      : std::to_string(i) + ":" +
                                            std::to_string(message.wParam - kFirstCode));
            };
        }
    }
    std::vector<std::string> entries;
};

} // namespace

TEST(ReplyMailbox, RepliesReachTheirWindowsInTheOrderPostedAroundOtherMessages)
{
    MessageRecorder first;
    MessageRecorder second;
    HandlingLog log({&first, &second});
    ReplyMailbox mailbox;
    mailbox.keep(replyFor(first, kFirstCode));
    mailbox.keep(replyFor(second, kFirstCode + 1));
    mailbox.keep(replyFor(first, kFirstCode + 2));
    mailbox.flush();
    // Posted after the first burst and before the second: it stays between them.
    postMessage(&first, kOther);
    mailbox.keep(replyFor(first, kFirstCode + 3));
    mailbox.keep(replyFor(second, kFirstCode + 4));
    mailbox.post(replyFor(first, kFirstCode + 5));

    ASSERT_TRUE(processEventsUntil([&] { return log.entries.size() == 7; }));
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"0:0", "1:1", "0:2", "other", "0:3", "1:4", "0:5"}));
}

TEST(ReplyMailbox, AHandlersOwnEventLoopHearsTheRepliesBehindItInOrder)
{
    MessageRecorder window;
    std::vector<std::string> handled;
    ReplyMailbox mailbox;
    window.onMessage = [&](const WindowMessage& message) {
        handled.push_back(std::to_string(message.wParam - kFirstCode));
        if (handled.size() != 1)
            return;
        // As under a message box: a burst read meanwhile comes behind the rest of the first.
        mailbox.keep(replyFor(window, kFirstCode + 2));
        mailbox.keep(replyFor(window, kFirstCode + 3));
        mailbox.flush();
        processEventsUntil([&] { return handled.size() == 4; }, 2000);
        handled.push_back("closed");
    };
    mailbox.keep(replyFor(window, kFirstCode));
    mailbox.keep(replyFor(window, kFirstCode + 1));
    mailbox.flush();

    ASSERT_TRUE(processEventsUntil([&] { return handled.size() == 5; }));
    EXPECT_EQ(handled, (std::vector<std::string>{"0", "1", "2", "3", "closed"}));
}

TEST(ReplyMailbox, RepliesOfAWindowThatWentReachNoWindowMadeAtItsAddress)
{
    std::optional<MessageRecorder> slot;
    slot.emplace();
    ReplyMailbox mailbox;
    mailbox.keep(replyFor(*slot, kFirstCode));
    mailbox.keep(replyFor(*slot, kFirstCode + 1));
    mailbox.flush();
    slot.reset();
    slot.emplace(); // the same address
    MessageRecorder witness;
    mailbox.keep(replyFor(witness, kFirstCode + 2));
    mailbox.keep(replyFor(witness, kFirstCode + 3));
    mailbox.flush();

    ASSERT_TRUE(witness.waitForCount(WM_DEVICE_REPLY2, 2));
    EXPECT_TRUE(slot->messages.empty()) << slot->describe();
}
