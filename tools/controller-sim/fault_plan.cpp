#include "tools/controller-sim/fault_plan.h"

namespace {

std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int value =
        text.startsWith(u"0x", Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

bool FaultPlan::apply(const QString& key, const QString& value, QString* error)
{
    const std::optional<int> count = number(value);
    if (key == u"drop" || key == u"corrupt" || key == u"withhold" || key == u"vanish" ||
        key == u"delay") {
        if (!count || (*count == 0 && key != u"delay")) {
            *error = QStringLiteral("%1 wants a positive number, not \"%2\"").arg(key, value);
            return false;
        }
        if (key == u"drop")
            dropReplies.insert(*count);
        else if (key == u"corrupt")
            corruptReplies.insert(*count);
        else if (key == u"withhold")
            withheld.insert(*count);
        else if (key == u"vanish")
            vanishAfter = *count;
        else
            delay_ms = *count;
        return true;
    }
    if (key == u"drop-rate") {
        bool ok = false;
        const double rate = value.toDouble(&ok);
        if (!ok || rate < 0.0 || rate > 1.0) {
            *error = QStringLiteral("drop-rate wants a fraction 0..1, not \"%1\"").arg(value);
            return false;
        }
        dropRate = rate;
        return true;
    }
    if (key == u"error") {
        const QStringList parts = value.split(u':');
        if (parts.size() < 2 || parts.size() > 3) {
            *error = QStringLiteral("error wants CODE:RESULT[:N], not \"%1\"").arg(value);
            return false;
        }
        const int code = number(parts[0]).value_or(-1);
        const int result = number(parts[1]).value_or(-1);
        const int ordinal = parts.size() == 3 ? number(parts[2]).value_or(-1) : 0;
        if (code < 0 || code > 0xFF || result < 0 || result > 0xFFFF || ordinal < 0) {
            *error = QStringLiteral("error wants CODE:RESULT[:N], not \"%1\"").arg(value);
            return false;
        }
        errorReplies.emplace(code, ErrorReply{result, ordinal});
        return true;
    }
    *error = QStringLiteral("unknown setting \"%1\"").arg(key);
    return false;
}

bool FaultPlan::isEmpty() const
{
    return dropReplies.empty() && corruptReplies.empty() && withheld.empty() && dropRate <= 0.0 &&
           delay_ms <= 0 && errorReplies.empty() && vanishAfter <= 0;
}

FaultDecider::FaultDecider(const FaultPlan& plan, std::uint32_t seed)
    : m_plan(plan)
    , m_random(seed)
    , m_faultless(plan.isEmpty())
{}

FaultPlan FaultDecider::plan() const
{
    std::lock_guard lock(m_mutex);
    return m_plan;
}

void FaultDecider::setPlan(const FaultPlan& plan)
{
    std::lock_guard lock(m_mutex);
    m_plan = plan;
    m_faultless = plan.isEmpty();
}

ReplyFate FaultDecider::fateOf(int request)
{
    if (m_faultless)
        return ReplyFate::Send;
    std::lock_guard lock(m_mutex);
    if (m_plan.dropReplies.count(request))
        return ReplyFate::Drop;
    if (m_plan.corruptReplies.count(request))
        return ReplyFate::Corrupt;
    return randomDropLocked() ? ReplyFate::Drop : ReplyFate::Send;
}

bool FaultDecider::randomDrop()
{
    if (m_faultless)
        return false;
    std::lock_guard lock(m_mutex);
    return randomDropLocked();
}

bool FaultDecider::randomDropLocked()
{
    return m_plan.dropRate > 0.0 && m_random.generateDouble() < m_plan.dropRate;
}

bool FaultDecider::withholds(int request) const
{
    if (m_faultless)
        return false;
    std::lock_guard lock(m_mutex);
    return m_plan.withheld.count(request) != 0;
}

std::optional<int> FaultDecider::errorResult(int code, int ordinal) const
{
    if (m_faultless)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto [first, last] = m_plan.errorReplies.equal_range(code);
    for (auto it = first; it != last; ++it) {
        if (it->second.ordinal == 0 || it->second.ordinal == ordinal)
            return it->second.result;
    }
    return std::nullopt;
}

int FaultDecider::delay_ms() const
{
    if (m_faultless)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_plan.delay_ms;
}

int FaultDecider::vanishAfter() const
{
    if (m_faultless)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_plan.vanishAfter;
}
