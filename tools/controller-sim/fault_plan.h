#pragma once

// The faults a simulated controller shows on demand. Requests are counted from 1 in the order
// they arrive; a resent request keeps its number and is never counted again.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

struct FaultPlan
{
    std::set<int> dropReplies;    // the reply to these requests is lost once (a resend is answered)
    std::set<int> corruptReplies; // the reply to these requests goes out once with a bad checksum
    std::set<int> withheld;       // these requests are never answered, nor their resends
    double dropRate = 0.0;        // this fraction of all replies is lost
    int delay_ms = 0;             // every reply waits this long
    // Command code -> result: requests of that code are answered with the result and not
    // applied; with an ordinal, only that request of the code (counted per code from 1).
    struct ErrorReply
    {
        int result = 0;
        int ordinal = 0; // 0: every request of the code
    };
    std::multimap<int, ErrorReply> errorReplies;
    int vanishAfter = 0; // a serial controller leaves its line after answering this many requests

    // Reads one "key=value" fault setting; false (with `error` set) when it is not one.
    bool apply(const QString& key, const QString& value, QString* error);
    // Whether the plan asks for no fault at all.
    bool isEmpty() const;
};

// What happens to one reply on its first way out.
enum class ReplyFate { Send, Drop, Corrupt };

// Decides the fate of replies from a plan and a seeded generator. The controller's place asks on
// the thread that reads its requests while a command on standard input may change the plan, so
// every call is safe from any thread. A controller without faults answers every request without
// taking the plan's lock: most runs plan none, and a lock per question is a large share of a
// short request's work.
class FaultDecider
{
public:
    FaultDecider(const FaultPlan& plan, std::uint32_t seed);

    FaultPlan plan() const;
    void setPlan(const FaultPlan& plan);

    ReplyFate fateOf(int request);
    // Whether a reply sent again is lost by the plan's drop rate.
    bool randomDrop();
    bool withholds(int request) const;
    // The forced result for the `ordinal`-th request of `code`, if any.
    std::optional<int> errorResult(int code, int ordinal) const;
    int delay_ms() const;
    int vanishAfter() const;

private:
    bool randomDropLocked();

    mutable std::mutex m_mutex;
    FaultPlan m_plan;
    QRandomGenerator m_random;
    std::atomic<bool> m_faultless{true}; // m_plan.isEmpty(), readable without the lock
};
