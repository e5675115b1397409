// How far back the simulated controller recognises a resent request: each peer's last 64 requests
// are answered again with the very bytes of their first answer, an older one is taken as new, and
// a known number with other bytes is a new request too.

#include "comm/network/endpoint.h"
#include "protocol/command_frame.h"
#include "tests/comm/hostile_support.h"
#include "tests/comm/sim_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kReadBackCode = 0x04;
constexpr std::uint32_t kFirstSequence = 1000;
constexpr int kRemembered = 64;

// A read-back request told from the others by its W1.
LinkFrame readBackRequest(std::uint32_t sequence, std::uint16_t w1)
{
    return LinkFrame{LinkType::Request, sequence, std::uint8_t(DialectScreenAddress),
                     MakeCommandPacket(DialectScreenAddress, kReadBackCode, w1, 0, 0, {})};
}

} // namespace

TEST(SimulatorResends, TheLastRequestsOfAPeerAreAnsweredAgainAndOlderOnesAreNew)
{
    SimulatorProcess simulator({u"medium=net"_s});
    ASSERT_TRUE(simulator.ready());
    const Endpoint controller = *parseEndpoint(simulator.place(1), 0);
    LoopbackHost host(u"127.0.0.1"_s);
    ASSERT_TRUE(host.bound());

    // One more request than the controller remembers, each answered before the next goes.
    std::map<std::uint32_t, QByteArray> firstAnswers;
    for (int i = 0; i <= kRemembered; ++i) {
        const std::uint32_t sequence = kFirstSequence + std::uint32_t(i);
        host.send(readBackRequest(sequence, std::uint16_t(i)), controller);
        ASSERT_TRUE(processEventsUntil([&] { return int(host.received.size()) == i + 1; }));
        ASSERT_EQ(host.received.back().sequence, sequence);
        firstAnswers[sequence] = host.received.back().content;
    }

    const std::uint32_t forgotten = kFirstSequence;
    const std::uint32_t oldestKept = kFirstSequence + 1;
    const std::uint32_t newest = kFirstSequence + kRemembered;
    // A resend takes no place of its own; each new request pushes the oldest out. Each reply reads
    // back what the first answer to the same bytes did; only the resends say "repeat".
    host.received.clear();
    host.send(readBackRequest(oldestKept, 1), controller);
    host.send(readBackRequest(newest, kRemembered), controller);
    host.send(readBackRequest(forgotten, 0), controller);
    host.send(readBackRequest(newest, 1), controller);     // a known number with other bytes
    host.send(readBackRequest(oldestKept, 1), controller); // pushed out by the forgotten one
    const QByteArray expected[] = {firstAnswers.at(oldestKept), firstAnswers.at(newest),
                                   firstAnswers.at(forgotten), firstAnswers.at(oldestKept),
                                   firstAnswers.at(oldestKept)};
    ASSERT_TRUE(processEventsUntil([&] { return host.received.size() == std::size(expected); }));
    ASSERT_TRUE(simulator.finish(10000));

    for (std::size_t i = 0; i < host.received.size(); ++i)
        EXPECT_EQ(host.received[i].content, expected[i]) << "reply " << i;
    EXPECT_EQ(
        simulator.lines().filter(u"repeat "_s),
        QStringList({u"repeat 1 seq=%1"_s.arg(oldestKept), u"repeat 1 seq=%1"_s.arg(newest)}));
}
