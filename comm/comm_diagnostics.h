#pragma once

// What the library turned away, and how many controllers it keeps, for the tests and for anyone
// who wants to know whether another host on the network is talking to it
// (CCommLibrary::diagnostics). Each link counts in its own DropCounters, which any thread may read.

#include <atomic>
#include <cstddef>
#include <cstdint>

struct CommDiagnostics
{
    // Reply frames taken for no request: a number no request waits for, another sender than the
    // one asked, another dialect, a damaged frame, or a code, block number or transfer identifier
    // that is not the request's.
    std::uint64_t droppedReplies = 0;
    // Search answers no running search of that medium asked for, from an address it did not
    // reach, with a description outside the controller limits, or beyond the device lists' room.
    std::uint64_t droppedSearchAnswers = 0;
    // Datagrams or serial frames that are no link frame, or of a kind controllers never send.
    std::uint64_t droppedFrames = 0;
    // Controllers the library keeps: found on the network, and answering the last Wi-Fi check.
    std::size_t networkControllers = 0;
    std::size_t wifiControllers = 0;
};

struct DropCounters
{
    std::atomic<std::uint64_t> replies{0};
    std::atomic<std::uint64_t> searchAnswers{0};
    std::atomic<std::uint64_t> frames{0};

    void addTo(CommDiagnostics& diagnostics) const
    {
        diagnostics.droppedReplies += replies.load();
        diagnostics.droppedSearchAnswers += searchAnswers.load();
        diagnostics.droppedFrames += frames.load();
    }
};
