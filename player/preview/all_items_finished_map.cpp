#include "player/preview/all_items_finished_map.h"

#include <algorithm>

AllItemsFinishedMap& AllItemsFinishedMap::instance()
{
    // Never destroyed: a player that ends late may still report while the process exits.
    static AllItemsFinishedMap* const map = new AllItemsFinishedMap;
    return *map;
}

void AllItemsFinishedMap::markUnfinished(std::span<const int> ids)
{
    std::lock_guard lock(m_mutex);
    for (int id : ids) {
        if (id != 0)
            m_finished[id] = false;
    }
}

void AllItemsFinishedMap::report(int id, bool finished)
{
    std::lock_guard lock(m_mutex);
    if (auto entry = m_finished.find(id); entry != m_finished.end())
        entry->second = finished;
}

bool AllItemsFinishedMap::allFinished(std::span<const int> ids) const
{
    std::lock_guard lock(m_mutex);
    return std::all_of(ids.begin(), ids.end(), [&](int id) {
        if (id == 0)
            return true;
        const auto entry = m_finished.find(id);
        return entry != m_finished.end() && entry->second;
    });
}

void AllItemsFinishedMap::remove(std::span<const int> ids)
{
    std::lock_guard lock(m_mutex);
    for (int id : ids)
        m_finished.erase(id);
}

void ReportItemFinished(int playerId, int finished)
{
    AllItemsFinishedMap::instance().report(playerId, finished != 0);
}

bool ItemsPlayFinished(std::span<const int> playerIds, qint64 elapsed_ms)
{
    if (playerIds.empty())
        return true;
    const bool someAreaWithoutPlayer =
        std::find(playerIds.begin(), playerIds.end(), 0) != playerIds.end();
    if (someAreaWithoutPlayer && elapsed_ms <= kPlayerlessProgramPlay_ms)
        return false;
    return AllItemsFinishedMap::instance().allFinished(playerIds);
}
