#pragma once

// The network and Wi-Fi searches whose answers the library still takes: each by its own link
// sequence number, with its medium, the destinations it was sent to and the time its answers are
// due by. An answer counts only for a search that is open, of the answer's medium, and that
// reached the address it comes from, and only the first from each endpoint: a controller answers
// a search once. Owned by the network link and used under its lock.

#include "comm/network/endpoint.h"

#include <QtGlobal>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class OpenSearches
{
public:
    // More searches than this at once are the program's periodic ones piling up: the oldest
    // goes first.
    static constexpr std::size_t MostOpen = 16;
    // Answers one search takes at most: as many controllers as a device list holds.
    static constexpr std::size_t MostAnswers = 1024;

    // Opens the search `sequence` of `dialect`, sent to `reached` at `now_ms`, until `until_ms`;
    // forgets those that are over.
    void open(std::uint32_t sequence, int dialect, std::vector<Destination> reached, qint64 now_ms,
              qint64 until_ms);
    // Whether an open search of `dialect` numbered `sequence` reached `from` at `now_ms`, and
    // `from` has not answered it yet; it now has.
    bool takeAnswer(std::uint32_t sequence, int dialect, const Endpoint& from, qint64 now_ms);
    bool contains(std::uint32_t sequence) const { return m_searches.count(sequence) != 0; }

private:
    struct Search
    {
        int dialect = 0;
        std::vector<Destination> reached;
        qint64 until_ms = 0;
        std::unordered_set<Endpoint, EndpointHash> answered;
    };

    std::unordered_map<std::uint32_t, Search> m_searches;
};
