#include "plugins/flash/frame_block_ledger.h"

#include "platform/threads/worker_thread.h"

#include <utility>

namespace {

// As long as the area waits for a job before it gives up on it.
constexpr int kJobStopWait_ms = 1000;

} // namespace

FrameBlockLedger::FrameBlockLedger() = default;
FrameBlockLedger::~FrameBlockLedger() = default;

std::uint8_t* FrameBlockLedger::allocate(int size)
{
    if (size < 1)
        return nullptr;
    auto block = std::make_unique<std::uint8_t[]>(std::size_t(size));
    std::uint8_t* bytes = block.get();
    std::lock_guard lock(m_mutex);
    m_entries[bytes].block = std::move(block);
    return bytes;
}

void FrameBlockLedger::attachJob(std::uint8_t* block, std::unique_ptr<WorkerThread> job)
{
    std::unique_ptr<WorkerThread> replaced;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(block);
        if (found == m_entries.end())
            return;
        replaced = std::exchange(found->second.job, std::move(job));
    }
}

bool FrameBlockLedger::take(std::uint8_t* block)
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(block);
    if (found == m_entries.end() || found->second.taken)
        return false;
    found->second.taken = true;
    return true;
}

void FrameBlockLedger::untake(std::uint8_t* block)
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_entries.find(block); found != m_entries.end())
        found->second.taken = false;
}

bool FrameBlockLedger::releaseUntaken(std::uint8_t* block)
{
    Entry entry = extract(block, false);
    if (!entry.block)
        return false;
    // The area has stopped and joined the job already; a caller that has not gets the same wait.
    if (entry.job) {
        entry.job->requestStop();
        if (!entry.job->join(kJobStopWait_ms)) {
            // A job that is still capturing keeps the block it writes into.
            entry.job->holdUntilEnded(std::shared_ptr<std::uint8_t[]>(std::move(entry.block)));
            entry.job->handOverToKeeper();
        }
    }
    return true;
}

void FrameBlockLedger::releaseTaken(std::uint8_t* block)
{
    extract(block, true);
}

bool FrameBlockLedger::holds(const std::uint8_t* block) const
{
    std::lock_guard lock(m_mutex);
    return m_entries.count(block) != 0;
}

int FrameBlockLedger::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_entries.size());
}

FrameBlockLedger::Entry FrameBlockLedger::extract(std::uint8_t* block, bool taken)
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(block);
    if (found == m_entries.end() || found->second.taken != taken)
        return {};
    Entry entry = std::move(found->second);
    m_entries.erase(found);
    return entry;
}
