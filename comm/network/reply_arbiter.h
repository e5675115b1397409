#pragma once

// Whose reply decides a request that more than one controller may answer: a request of dialect 2
// or 3 sent to several targets, or to a broadcast address. Every controller there may answer it,
// and a host that answers the searches is one of them whatever it is, so the first answer alone
// must not decide. Owned by the network link and used under its lock.
//
// - The controller whose reply first accepts a frame of a transfer (a data or file series) is the
//   transfer's controller: its replies move the transfer on as they arrive.
// - Other controllers' replies are kept beside them and compared. Where two controllers answer
//   one frame differently and one of them accepted it, the transfer fails, whichever came first;
//   the program gets a refusal and the link logs both controllers.
// - Until a controller accepted, a refusal waits until every controller the request reached has
//   answered, or until the request's wait ends, so that one controller's refusal cannot hide
//   another's acceptance.
// - An acceptance that tells the program the transfer's outcome (the closing frame's, or a
//   "transfer complete" of the first family) waits in the same way, so that a host that accepts
//   at once cannot report a success that a controller refuses a moment later. Until then the
//   transfer's answered requests stay, and every controller's later reply to them counts too.
// A request outside a series is a transfer of its own.

#include "comm/frames/frame_reader.h"
#include "comm/network/endpoint.h"
#include "platform/threads/window_message.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the requests of one transfer share.
struct ArbitratedTransfer
{
    std::optional<Endpoint> controller;   // the controller that accepted first
    std::optional<std::uint16_t> failure; // the result it failed with, after a conflict
    // Shared by its requests whose answer the program does not have yet; while one of them
    // waits, the answered ones stay to compare the replies still to come.
    std::weak_ptr<const bool> unanswered;
};

struct ArbitratedRequest
{
    std::shared_ptr<ArbitratedTransfer> transfer;
    // Its acceptance tells the program the transfer's outcome: the last frame of a chained
    // transfer, or a request handed over on its own.
    bool closing = false;
    // One reply per controller, in the order they came.
    std::vector<std::pair<Endpoint, FrameFields>> replies;
    // An acceptance that tells the outcome, until every controller the request reached answered.
    std::optional<FrameFields> heldAcceptance;
    bool decided = false; // the program has its answer
    // The request's share of its transfer's `unanswered`, given up when it is decided.
    std::shared_ptr<const bool> unansweredMark;
};

struct Arbitration
{
    enum class Verdict {
        Wait,    // nothing for the program (yet)
        Deliver, // `reply` is the program's answer
        Fail,    // `reply` is a refusal that ends the transfer
    };
    Verdict verdict = Verdict::Wait;
    FrameFields reply;
    // Two controllers that answered one frame differently, with their replies: for the log.
    struct Conflict
    {
        Endpoint first;
        int firstResult = 0;
        Endpoint second;
        int secondResult = 0;
    };
    std::optional<Conflict> conflict;
};

class ReplyArbiter
{
public:
    // The transfer a request carrying `frame` (of `dialect`, answered to `window`) belongs to: the
    // running one for a later frame of a series, a new one for the first frame of a series and for
    // any other request.
    std::shared_ptr<ArbitratedTransfer> transferOf(WindowHandle window, int dialect,
                                                   const QByteArray& frame);
    // A request of `transfer`, not answered yet.
    static ArbitratedRequest requestOf(std::shared_ptr<ArbitratedTransfer> transfer, bool closing);

    // Takes `reply` (already checked against the request) from `from`. `everyoneAnswered` tells,
    // with the reply counted, whether every controller the request reached has answered.
    Arbitration take(ArbitratedRequest& request, int dialect, const Endpoint& from,
                     const FrameFields& reply, const std::function<bool()>& everyoneAnswered);

    // The request's wait ended: a refusal that waited for other controllers, or an acceptance
    // that waited to tell the outcome, is the answer now.
    static Arbitration expire(ArbitratedRequest& request);

    // The request's transfer failed on another frame: a request still waiting gets the failure.
    static Arbitration failWaiting(ArbitratedRequest& request, const ReplyEcho& echo);

    // The controllers that accepted `request`, when `arbitration` told the program with an
    // acceptance that its transfer ended well: those that took what the transfer carried, in the
    // order they answered. Empty for any other arbitration.
    static std::vector<Endpoint> takers(const ArbitratedRequest& request, int dialect,
                                        const Arbitration& arbitration);

    // Whether the request stays once its wait ended: it was answered, and its transfer did not
    // fail and still waits for another answer for the program.
    static bool keepsComparing(const ArbitratedRequest& request);

    // The answer to a request of a transfer that failed before it was answered: its own code and
    // block number with the transfer's failure.
    static FrameFields failureReply(const ReplyEcho& echo, std::uint16_t failure);

private:
    struct RunningSeries
    {
        WindowHandle window = nullptr;
        int dialect = 0;
        bool fileSeries = false;
        std::uint16_t key = 0;
        std::shared_ptr<ArbitratedTransfer> transfer;
    };
    // The series last begun, newest first; a few are in flight at most.
    std::deque<RunningSeries> m_series;
};

// Whether `result` is a controller of `dialect`'s family accepting a frame (first family: 1, or
// 171 for a finished image and 170 for a finished firmware file; second family: 0).
bool isAcceptance(int dialect, int result);
