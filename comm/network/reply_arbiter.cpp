#include "comm/network/reply_arbiter.h"

#include "comm/requests/transfer_chain.h"
#include "protocol/command_frame.h"
#include "protocol/packet_type.h"

#include <algorithm>

namespace {

// Enough for every transfer a program runs at once; an older one is long over.
constexpr std::size_t kRememberedSeries = 16;

// What a transfer fails with when two controllers accepted one frame with different results.
constexpr std::uint16_t kFirstFamilyFailed = 0;
constexpr std::uint16_t kSecondFamilyFailed = 1;
// The first family's answer to the last frame of a firmware download.
constexpr int kFirmwareComplete = 170;

enum class SeriesPosition { None, First, Later };

struct SeriesPlace
{
    SeriesPosition position = SeriesPosition::None;
    bool fileSeries = false;
    std::uint16_t key = 0; // what every frame of one series carries
};

SeriesPosition positionAmong(int code, int first, std::initializer_list<int> later)
{
    if (code == first)
        return SeriesPosition::First;
    return std::find(later.begin(), later.end(), code) != later.end() ? SeriesPosition::Later
                                                                      : SeriesPosition::None;
}

// Where `frame` stands in a screen image's data series or a firmware file's series.
SeriesPlace seriesPlaceOf(int dialect, const QByteArray& frame)
{
    const std::optional<FrameFields> fields = peekFrameFields(dialect, frame);
    if (!fields)
        return {};
    SeriesPlace place;
    if (isZeroTailDialect(dialect)) {
        // The identifier in W1; a file series has none and carries its file type there instead.
        place.key = fields->w1;
        place.position = positionAmong(fields->code, 8, {9, 10, 15});
        if (place.position == SeriesPosition::None) {
            place.fileSeries = true;
            place.position = positionAmong(fields->code, 0x0B, {0x0C, 0x0D, 0x10});
        }
    } else {
        place.key = fields->w0;
        place.position = positionAmong(fields->code, 0x0F, {0x0A, 0x0B});
        if (place.position == SeriesPosition::None) {
            place.fileSeries = true;
            place.position = positionAmong(fields->code, 0xEE, {0xEC, 0xED});
        }
    }
    return place;
}

bool contradicts(int dialect, int a, int b)
{
    return a != b && (isAcceptance(dialect, a) || isAcceptance(dialect, b));
}

std::uint16_t failureOf(int dialect, std::uint16_t a, std::uint16_t b)
{
    if (!isAcceptance(dialect, a))
        return a;
    if (!isAcceptance(dialect, b))
        return b;
    return isSequencedDialect(dialect) ? kFirstFamilyFailed : kSecondFamilyFailed;
}

FrameFields withResult(FrameFields reply, std::uint16_t result)
{
    reply.w1 = result;
    return reply;
}

Arbitration answer(Arbitration::Verdict verdict, const FrameFields& reply)
{
    Arbitration arbitration;
    arbitration.verdict = verdict;
    arbitration.reply = reply;
    return arbitration;
}

void decide(ArbitratedRequest& request)
{
    request.decided = true;
    request.unansweredMark.reset();
}

// The program gets `reply` as the request's answer.
Arbitration settle(ArbitratedRequest& request, Arbitration::Verdict verdict,
                   const FrameFields& reply)
{
    decide(request);
    return answer(verdict, reply);
}

// Whether `reply`, an acceptance, tells the program how the transfer ended rather than moving it
// on to its next frame.
bool tellsOutcome(const ArbitratedRequest& request, int dialect, const FrameFields& reply)
{
    return request.closing || !acceptsFrame(dialect, reply);
}

} // namespace

bool isAcceptance(int dialect, int result)
{
    if (isSequencedDialect(dialect) && result == kFirmwareComplete)
        return true;
    return replyAccepted(isSequencedDialect(dialect) ? WM_DEVICE_REPLY : WM_DEVICE_REPLY2, result);
}

std::shared_ptr<ArbitratedTransfer> ReplyArbiter::transferOf(WindowHandle window, int dialect,
                                                             const QByteArray& frame)
{
    const SeriesPlace place = seriesPlaceOf(dialect, frame);
    if (place.position == SeriesPosition::None)
        return std::make_shared<ArbitratedTransfer>();
    const auto same = [&](const RunningSeries& series) {
        return series.window == window && series.dialect == dialect &&
               series.fileSeries == place.fileSeries && series.key == place.key;
    };
    if (place.position == SeriesPosition::Later) {
        const auto running = std::find_if(m_series.begin(), m_series.end(), same);
        if (running != m_series.end())
            return running->transfer;
    }
    // A first frame begins the series anew; a later one whose beginning is no longer known
    // begins it too.
    std::erase_if(m_series, same);
    auto transfer = std::make_shared<ArbitratedTransfer>();
    m_series.push_front({window, dialect, place.fileSeries, place.key, transfer});
    if (m_series.size() > kRememberedSeries)
        m_series.pop_back();
    return transfer;
}

ArbitratedRequest ReplyArbiter::requestOf(std::shared_ptr<ArbitratedTransfer> transfer,
                                          bool closing)
{
    ArbitratedRequest request;
    // The first waiting request makes the share; the others join it.
    request.unansweredMark = transfer->unanswered.lock();
    if (!request.unansweredMark) {
        request.unansweredMark = std::make_shared<const bool>(true);
        transfer->unanswered = request.unansweredMark;
    }
    request.transfer = std::move(transfer);
    request.closing = closing;
    return request;
}

Arbitration ReplyArbiter::take(ArbitratedRequest& request, int dialect, const Endpoint& from,
                               const FrameFields& reply,
                               const std::function<bool()>& everyoneAnswered)
{
    const bool answeredBefore =
        std::any_of(request.replies.begin(), request.replies.end(),
                    [&](const auto& earlier) { return earlier.first == from; });
    if (answeredBefore)
        return {}; // the answer to a resend
    request.replies.emplace_back(from, reply);
    ArbitratedTransfer& transfer = *request.transfer;
    if (transfer.failure) {
        if (request.decided)
            return {};
        return settle(request, Arbitration::Verdict::Fail, withResult(reply, *transfer.failure));
    }
    for (const auto& [other, otherReply] : request.replies) {
        if (!contradicts(dialect, otherReply.w1, reply.w1))
            continue;
        transfer.failure = failureOf(dialect, otherReply.w1, reply.w1);
        Arbitration arbitration;
        arbitration.conflict = Arbitration::Conflict{other, otherReply.w1, from, reply.w1};
        if (!request.decided) {
            decide(request);
            arbitration.verdict = Arbitration::Verdict::Fail;
            arbitration.reply = withResult(reply, *transfer.failure);
        }
        return arbitration;
    }
    if (request.decided)
        return {};
    if (request.heldAcceptance) {
        if (!everyoneAnswered())
            return {};
        return settle(request, Arbitration::Verdict::Deliver, *request.heldAcceptance);
    }
    if (transfer.controller && !(*transfer.controller == from))
        return {}; // kept beside the transfer's controller's own
    const bool accepted = isAcceptance(dialect, reply.w1);
    if (!transfer.controller && !accepted && !everyoneAnswered())
        return {}; // another controller may still accept
    if (!transfer.controller && accepted)
        transfer.controller = from;
    if (accepted && tellsOutcome(request, dialect, reply) && !everyoneAnswered()) {
        request.heldAcceptance = reply; // another controller may still refuse
        return {};
    }
    // Refusals that waited agree (they would contradict otherwise): the first one answers.
    return settle(request, Arbitration::Verdict::Deliver,
                  transfer.controller ? reply : request.replies.front().second);
}

Arbitration ReplyArbiter::expire(ArbitratedRequest& request)
{
    if (request.decided || request.transfer->failure)
        return {};
    // Silence refuses nothing.
    if (request.heldAcceptance)
        return settle(request, Arbitration::Verdict::Deliver, *request.heldAcceptance);
    if (request.replies.empty() || request.transfer->controller)
        return {}; // only the transfer's controller moves it on
    return settle(request, Arbitration::Verdict::Deliver, request.replies.front().second);
}

Arbitration ReplyArbiter::failWaiting(ArbitratedRequest& request, const ReplyEcho& echo)
{
    if (request.decided || !request.transfer->failure)
        return {};
    return settle(request, Arbitration::Verdict::Fail,
                  failureReply(echo, *request.transfer->failure));
}

std::vector<Endpoint> ReplyArbiter::takers(const ArbitratedRequest& request, int dialect,
                                           const Arbitration& arbitration)
{
    std::vector<Endpoint> accepted;
    if (arbitration.verdict != Arbitration::Verdict::Deliver ||
        !isAcceptance(dialect, arbitration.reply.w1) ||
        !tellsOutcome(request, dialect, arbitration.reply))
        return accepted;
    for (const auto& [controller, reply] : request.replies) {
        if (isAcceptance(dialect, reply.w1))
            accepted.push_back(controller);
    }
    return accepted;
}

bool ReplyArbiter::keepsComparing(const ArbitratedRequest& request)
{
    return request.decided && !request.transfer->failure && !request.transfer->unanswered.expired();
}

FrameFields ReplyArbiter::failureReply(const ReplyEcho& echo, std::uint16_t failure)
{
    FrameFields reply;
    reply.code = echo.code;
    reply.w2 = echo.w2;
    reply.w0 = echo.w0.value_or(0);
    return withResult(reply, failure);
}
