#include "comm/reply_arbiter.h"

#include "protocol/command_frame.h"
#include "protocol/packet_type.h"

#include <algorithm>

namespace {

// Enough for every transfer a program runs at once; an older one is long over.
constexpr std::size_t kRememberedSeries = 16;

// What a transfer fails with when two controllers accepted one frame with different results.
constexpr std::uint16_t kFirstFamilyFailed = 0;
constexpr std::uint16_t kSecondFamilyFailed = 1;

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

} // namespace

bool isAcceptance(int dialect, int result)
{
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
        request.decided = true;
        return answer(Arbitration::Verdict::Fail, withResult(reply, *transfer.failure));
    }
    for (const auto& [other, otherReply] : request.replies) {
        if (!contradicts(dialect, otherReply.w1, reply.w1))
            continue;
        transfer.failure = failureOf(dialect, otherReply.w1, reply.w1);
        Arbitration arbitration;
        arbitration.conflict = Arbitration::Conflict{other, otherReply.w1, from, reply.w1};
        if (!request.decided) {
            request.decided = true;
            arbitration.verdict = Arbitration::Verdict::Fail;
            arbitration.reply = withResult(reply, *transfer.failure);
        }
        return arbitration;
    }
    if (request.decided)
        return {};
    if (transfer.controller && !(*transfer.controller == from))
        return {}; // kept beside the transfer's controller's own
    if (!transfer.controller && !isAcceptance(dialect, reply.w1) && !everyoneAnswered())
        return {}; // another controller may still accept
    if (!transfer.controller && isAcceptance(dialect, reply.w1))
        transfer.controller = from;
    request.decided = true;
    // Refusals that waited agree (they would contradict otherwise): the first one answers.
    return answer(Arbitration::Verdict::Deliver,
                  transfer.controller ? reply : request.replies.front().second);
}

Arbitration ReplyArbiter::expire(ArbitratedRequest& request)
{
    if (request.decided || request.replies.empty() || request.transfer->failure ||
        request.transfer->controller)
        return {}; // only the transfer's controller moves it on
    request.decided = true;
    return answer(Arbitration::Verdict::Deliver, request.replies.front().second);
}

FrameFields ReplyArbiter::failureReply(const ReplyEcho& echo, std::uint16_t failure)
{
    FrameFields reply;
    reply.code = echo.code;
    reply.w2 = echo.w2;
    reply.w0 = echo.w0.value_or(0);
    return withResult(reply, failure);
}
