#include "comm/network/open_searches.h"

#include <algorithm>

void OpenSearches::open(std::uint32_t sequence, int dialect, std::vector<Destination> reached,
                        qint64 now_ms, qint64 until_ms)
{
    std::erase_if(m_searches,
                  [now_ms](const auto& entry) { return entry.second.until_ms < now_ms; });
    if (m_searches.size() >= MostOpen) {
        const auto oldest = std::min_element(
            m_searches.begin(), m_searches.end(),
            [](const auto& a, const auto& b) { return a.second.until_ms < b.second.until_ms; });
        m_searches.erase(oldest);
    }
    m_searches.insert_or_assign(sequence, Search{dialect, std::move(reached), until_ms, {}});
}

bool OpenSearches::takeAnswer(std::uint32_t sequence, int dialect, const Endpoint& from,
                              qint64 now_ms)
{
    const auto found = m_searches.find(sequence);
    if (found == m_searches.end())
        return false;
    Search& search = found->second;
    if (search.dialect != dialect || search.until_ms < now_ms ||
        search.answered.size() >= MostAnswers ||
        std::none_of(search.reached.begin(), search.reached.end(),
                     [&](const Destination& destination) { return destination.reaches(from); }))
        return false;
    return search.answered.insert(from).second;
}
