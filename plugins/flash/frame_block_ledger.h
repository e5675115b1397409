#pragma once

// The movie plug-in's own buffers (kind 0): the frame blocks that the preview plays and the
// capture jobs still filling them. Each block and its job are let go exactly once, by whoever
// holds them last:
// - a player that took the block (taken) gives it back when it has ended and has stopped and
//   joined the job itself; the area then neither joins the job nor frees the block;
// - otherwise the area stops and joins the job and hands the block back (FreeBuffer, kind 0).
// The entries call it on the user-interface thread, a player from its own thread; it locks
// itself. A block the ledger does not know is never freed here.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class WorkerThread;

class FrameBlockLedger
{
public:
    FrameBlockLedger();
    ~FrameBlockLedger();
    FrameBlockLedger(const FrameBlockLedger&) = delete;
    FrameBlockLedger& operator=(const FrameBlockLedger&) = delete;

    // A zero-filled block of `size` bytes; null for a size below 1.
    std::uint8_t* allocate(int size);
    // The block's capture job, joined by nobody but the block's last holder.
    void attachJob(std::uint8_t* block, std::unique_ptr<WorkerThread> job);
    // True, marking it taken, when `block` is the ledger's and no player has it yet.
    bool take(std::uint8_t* block);
    // A player that was not started after all: the block is free to take again.
    void untake(std::uint8_t* block);
    // The area's release of a block no player took: its job is stopped and joined (the area has
    // done so already), then both go; a job that does not stop keeps the block until it ends. A
    // taken or unknown block is left alone. False when the ledger let nothing go.
    bool releaseUntaken(std::uint8_t* block);
    // The player's release of a block it took, once it has ended and joined the job.
    void releaseTaken(std::uint8_t* block);

    bool holds(const std::uint8_t* block) const;
    int count() const;

private:
    struct Entry
    {
        std::unique_ptr<std::uint8_t[]> block;
        std::unique_ptr<WorkerThread> job;
        bool taken = false;
    };

    // Removes the entry, when it is the ledger's and in the `taken` state, for the caller to
    // let go of outside the lock.
    Entry extract(std::uint8_t* block, bool taken);

    mutable std::mutex m_mutex;
    std::map<const std::uint8_t*, Entry> m_entries;
};
