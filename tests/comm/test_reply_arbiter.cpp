// Two controllers answer the frames of one transfer: which reply the program gets, when it waits,
// and when the transfer fails because they contradict each other.

#include "comm/network/reply_arbiter.h"
#include "protocol/command_frame.h"
#include "protocol/command_packets.h"
#include "protocol/transfer_series.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Verdict = Arbitration::Verdict;

// In place of a controller: the request's wait ends; another frame's conflict failed the transfer.
constexpr int Expire = 0;
constexpr int OtherFrameFailed = -1;

struct Step
{
    int frame;      // which frame of the transfer is answered
    int controller; // 1 or 2; Expire
    int result;
    Verdict verdict;
    int delivered = -1; // the result the program gets, for a verdict other than Wait
    bool conflict = false;
};

struct Case
{
    const char* what;
    int dialect;
    std::vector<Step> steps;
    int closingFrame = 0; // the frame whose answer tells the transfer's outcome; 0: none
};

Endpoint controllerAt(int number)
{
    return Endpoint{QHostAddress(QStringLiteral("127.0.0.1")), std::uint16_t(7000 + number)};
}

void play(const Case& c)
{
    ReplyArbiter arbiter;
    auto transfer = std::make_shared<ArbitratedTransfer>();
    std::map<int, ArbitratedRequest> frames;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        if (!frames.contains(step.frame))
            frames.emplace(step.frame,
                           ReplyArbiter::requestOf(transfer, step.frame == c.closingFrame));
        ArbitratedRequest& request = frames.at(step.frame);
        Arbitration arbitration;
        if (step.controller == Expire) {
            arbitration = ReplyArbiter::expire(request);
        } else if (step.controller == OtherFrameFailed) {
            arbitration = ReplyArbiter::failWaiting(
                request, ReplyEcho{10, std::uint16_t(step.frame), std::nullopt});
        } else {
            FrameFields reply;
            reply.code = 10;
            reply.w2 = std::uint16_t(step.frame);
            reply.w1 = std::uint16_t(step.result);
            arbitration = arbiter.take(request, c.dialect, controllerAt(step.controller), reply,
                                       [&] { return request.replies.size() == 2; });
        }
        const std::string where = std::string(c.what) + ", step " + std::to_string(i + 1);
        EXPECT_EQ(arbitration.verdict, step.verdict) << where;
        if (step.verdict != Verdict::Wait) {
            EXPECT_EQ(arbitration.reply.w1, step.delivered) << where;
            EXPECT_EQ(arbitration.reply.w2, step.frame) << where;
        }
        EXPECT_EQ(arbitration.conflict.has_value(), step.conflict) << where;
        if (arbitration.conflict) {
            EXPECT_FALSE(arbitration.conflict->first == arbitration.conflict->second) << where;
            EXPECT_NE(arbitration.conflict->firstResult, arbitration.conflict->secondResult)
                << where;
        }
    }
}

TEST(ReplyArbiter, TheControllerThatAcceptedFirstMovesTheTransferOnAndContradictionsFailIt)
{
    const int net = DialectEthernet;
    const Case cases[] = {
        {"an agreeing second controller changes nothing",
         net,
         {{1, 1, 0, Verdict::Deliver, 0},
          {1, 2, 0, Verdict::Wait},
          {2, 2, 0, Verdict::Wait},
          {2, 1, 0, Verdict::Deliver, 0}}},
        {"a refusal waits until the other controller refused too",
         net,
         {{1, 1, 6, Verdict::Wait}, {1, 2, 6, Verdict::Deliver, 6}}},
        {"a refusal that waited, then the other's acceptance",
         net,
         {{1, 1, 6, Verdict::Wait}, {1, 2, 0, Verdict::Fail, 6, true}}},
        {"an acceptance, then the other's refusal of the same frame fails the next frame",
         net,
         {{1, 1, 0, Verdict::Deliver, 0},
          {1, 2, 6, Verdict::Wait, -1, true},
          {2, 1, 0, Verdict::Fail, 6},
          {2, 2, 0, Verdict::Wait}}},
        {"a forged error, then the controller's acceptance of a later frame",
         net,
         {{1, 1, 0, Verdict::Deliver, 0},
          {2, 2, 1, Verdict::Wait},
          {2, 1, 0, Verdict::Fail, 1, true}}},
        {"a refusal nobody contradicts is the answer once the wait ends",
         net,
         {{1, 1, 6, Verdict::Wait}, {1, Expire, 0, Verdict::Deliver, 6}}},
        {"another controller's acceptance does not stand in for the transfer's controller",
         net,
         {{1, 1, 0, Verdict::Deliver, 0}, {2, 2, 0, Verdict::Wait}, {2, Expire, 0, Verdict::Wait}}},
        {"the answer to a resend counts once",
         net,
         {{1, 1, 6, Verdict::Wait}, {1, 1, 0, Verdict::Wait}, {1, 2, 6, Verdict::Deliver, 6}}},
        {"a finished transfer against an accepted block, in the first family",
         DialectWifi,
         {{1, 1, 1, Verdict::Deliver, 1},
          {2, 2, 171, Verdict::Wait},
          {2, 1, 1, Verdict::Fail, 0, true}}},
    };
    for (const Case& c : cases)
        play(c);
}

TEST(ReplyArbiter, AnAcceptanceThatEndsTheTransferWaitsForEveryController)
{
    const int net = DialectEthernet;
    const Case cases[] = {
        {"both controllers accept the closing frame",
         net,
         {{1, 1, 0, Verdict::Deliver, 0}, {2, 1, 0, Verdict::Wait}, {2, 2, 0, Verdict::Deliver, 0}},
         2},
        {"the other controller refuses the closing frame later",
         net,
         {{1, 1, 0, Verdict::Deliver, 0},
          {2, 1, 0, Verdict::Wait},
          {2, 2, 4, Verdict::Fail, 4, true}},
         2},
        {"the other controller refuses the closing frame first",
         net,
         {{1, 1, 0, Verdict::Deliver, 0},
          {2, 2, 4, Verdict::Wait},
          {2, 1, 0, Verdict::Fail, 4, true}},
         2},
        {"a later refusal of an answered frame fails the closing frame that waits",
         net,
         {{1, 1, 0, Verdict::Deliver, 0},
          {2, 1, 0, Verdict::Wait},
          {1, 2, 4, Verdict::Wait, -1, true},
          {2, OtherFrameFailed, 0, Verdict::Fail, 4}},
         2},
        {"silence is no refusal: the acceptance answers once the wait ends",
         net,
         {{1, 1, 0, Verdict::Wait}, {1, Expire, 0, Verdict::Deliver, 0}},
         1},
        {"\"image complete\" before the closing frame waits, and an acceptance contradicts it",
         DialectWifi,
         {{1, 1, 1, Verdict::Deliver, 1},
          {2, 1, 171, Verdict::Wait},
          {2, 2, 1, Verdict::Fail, 0, true}}},
        {"\"firmware complete\" against a refusal",
         DialectWifi,
         {{1, 1, 1, Verdict::Deliver, 1},
          {2, 1, 170, Verdict::Wait},
          {2, 2, 6, Verdict::Fail, 6, true}},
         2},
    };
    for (const Case& c : cases)
        play(c);
}

TEST(ReplyArbiter, AnsweredFramesStayToBeComparedUntilTheOutcomeIsTold)
{
    ReplyArbiter arbiter;
    const auto reply = [](int frame, int result) {
        FrameFields fields;
        fields.code = 10;
        fields.w2 = std::uint16_t(frame);
        fields.w1 = std::uint16_t(result);
        return fields;
    };
    const auto twoAnswered = [](const ArbitratedRequest& request) {
        return [&request] { return request.replies.size() == 2; };
    };
    for (const bool conflict : {false, true}) {
        auto transfer = std::make_shared<ArbitratedTransfer>();
        ArbitratedRequest first = ReplyArbiter::requestOf(transfer, false);
        ArbitratedRequest closing = ReplyArbiter::requestOf(transfer, true);
        arbiter.take(first, DialectEthernet, controllerAt(1), reply(1, 0), twoAnswered(first));
        arbiter.take(closing, DialectEthernet, controllerAt(1), reply(2, 0), twoAnswered(closing));
        EXPECT_TRUE(ReplyArbiter::keepsComparing(first)) << "the outcome waits";
        EXPECT_FALSE(ReplyArbiter::keepsComparing(closing)) << "not answered yet";
        if (conflict) {
            arbiter.take(first, DialectEthernet, controllerAt(2), reply(1, 4), twoAnswered(first));
        } else {
            arbiter.take(closing, DialectEthernet, controllerAt(2), reply(2, 0),
                         twoAnswered(closing));
        }
        EXPECT_FALSE(ReplyArbiter::keepsComparing(first)) << conflict;
        EXPECT_FALSE(ReplyArbiter::keepsComparing(closing)) << conflict;
    }
}

TEST(ReplyArbiter, TheFramesOfOneSeriesShareATransferAndEveryOtherRequestHasItsOwn)
{
    QObject window;
    QObject otherWindow;
    ReplyArbiter arbiter;
    for (const int dialect : {int(DialectWifi), int(DialectEthernet)}) {
        const QByteArray image(200 + 2500, 'x');
        const FrameQueue first = MakeDataTransferPackets(dialect, image, 200).frames;
        const FrameQueue second = MakeDataTransferPackets(dialect, image, 200).frames;
        ASSERT_GE(first.size(), 4);
        const auto transfer = arbiter.transferOf(&window, dialect, first[0]);
        for (const QByteArray& frame : first.mid(1))
            EXPECT_EQ(arbiter.transferOf(&window, dialect, frame), transfer) << dialect;
        EXPECT_NE(arbiter.transferOf(&window, dialect, second[0]), transfer) << dialect;
        EXPECT_NE(arbiter.transferOf(&otherWindow, dialect, first[1]), transfer) << dialect;
        const QByteArray brightness = MakeCmdPacket02(dialect, BrightnessSetting{});
        EXPECT_NE(arbiter.transferOf(&window, dialect, brightness),
                  arbiter.transferOf(&window, dialect, brightness))
            << dialect;

        const FrameQueue file = MakeFileTransferPackets(dialect, image, image, 37, 0).frames;
        const auto fileTransfer = arbiter.transferOf(&window, dialect, file[0]);
        EXPECT_EQ(arbiter.transferOf(&window, dialect, file.last()), fileTransfer) << dialect;
        EXPECT_NE(fileTransfer, transfer) << dialect;
    }
}

} // namespace
