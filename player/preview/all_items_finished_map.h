#pragma once

// Which area players of the running previews have played their areas to the end: the one map of
// the process from player id to a finished flag. The players report through ReportItemFinished,
// on their own threads; a program preview enters its players when it starts them, marks them
// unfinished when it resumes them, asks whether all have finished, and takes them out when it
// ends. Every access holds the map's lock.

#include <QtGlobal>

#include <mutex>
#include <span>
#include <unordered_map>

// A program whose areas have no player is taken to have played once after this long.
constexpr qint64 kPlayerlessProgramPlay_ms = 5000;

class AllItemsFinishedMap
{
public:
    static AllItemsFinishedMap& instance();

    // Enters `ids` (0 stands for an area without a player and is skipped) as not finished.
    void markUnfinished(std::span<const int> ids);
    // Sets the flag of a player that has been entered; a report of one that has been taken out,
    // from a player that ends late, enters nothing.
    void report(int id, bool finished);
    // True when every player of `ids` (0 skipped) has reported its end since it was marked.
    bool allFinished(std::span<const int> ids) const;
    void remove(std::span<const int> ids);

private:
    mutable std::mutex m_mutex;
    std::unordered_map<int, bool> m_finished;
};

// The players' ItemFinishedCallback: (player id, 1) at the end of the area's play, (id, 0) when it
// starts again.
void ReportItemFinished(int playerId, int finished);

// Whether a program preview with these player ids, one per area that has a plug-in (0 where the
// area has no player), has played once `elapsed_ms` after its start: at once when no area has a
// plug-in; otherwise when every player has finished and, if some area has no player, more than
// kPlayerlessProgramPlay_ms have passed. Every area counts, however many the program has.
bool ItemsPlayFinished(std::span<const int> playerIds, qint64 elapsed_ms);
