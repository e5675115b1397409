#include "tests/player/fake_player_control.h"

#include <atomic>

namespace fakeplayer {
namespace {

// Written by the player thread, read by the test.
std::atomic<bool> ignoring{false};
std::atomic<bool> letGo{false};
std::atomic<long> roundsSeen{0};
std::atomic<int> endCalls{0};

} // namespace

void setIgnoresStop(bool ignores)
{
    ignoring = ignores;
}

bool ignoresStop()
{
    return ignoring;
}

void release()
{
    letGo = true;
}

bool released()
{
    return letGo;
}

void noteRounds(long rounds)
{
    roundsSeen = rounds;
}

long rounds()
{
    return roundsSeen;
}

void noteEnd()
{
    ++endCalls;
}

int ends()
{
    return endCalls;
}

void reset()
{
    ignoring = false;
    letGo = false;
    roundsSeen = 0;
    endCalls = 0;
}

} // namespace fakeplayer
