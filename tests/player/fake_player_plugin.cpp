// A fake item plug-in whose entry 11 (StartFrameThread) starts its player through player/, as every
// plug-in must. The player's rounds are this library's code and write this library's data, so a
// player that ran on after the library left memory would fault at once.
//
// What the player does is set in fake_player_control.h: by default each round reports its count
// and sleeps a millisecond unless a stop is requested, ending the player on a stop; with
// setIgnoresStop(true) its first round ignores the stop request and loops in this library until the
// test calls release(), then ends the player. The end function reports noteEnd().
//
// Entry 11 hands the new WorkerThread to the caller through outThread; the caller owns it and
// deletes it. The other entries are null.

#include "tests/player/fake_player_control.h"

#include "player/plugin_thread.h"
#include "plugin-api/plugin_abi.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<long> roundsHere{0};

bool playRound(void*, ThreadQueue& queue)
{
    fakeplayer::noteRounds(++roundsHere);
    if (!fakeplayer::ignoresStop())
        return queue.sleepFor(1);
    while (!fakeplayer::released()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fakeplayer::noteRounds(++roundsHere);
    }
    return false;
}

void endPlayer(void*)
{
    fakeplayer::noteEnd();
}

int StartFrameThread(FrameTarget*, FrameDataResult*, WorkerThread** outThread)
{
    *outThread = startPluginThread(&playRound, nullptr, &endPlayer).release();
    // Any id but 0 and 1 tells the host that a player runs.
    return 2;
}

ItemPluginFunctions table = [] {
    ItemPluginFunctions functions{};
    functions.StartFrameThread = &StartFrameThread;
    return functions;
}();

} // namespace

LUMEXA_DECLARE_PLUGIN_ABI()

LUMEXA_PLUGIN_EXPORT ItemPluginFunctions* GetFunctions()
{
    return &table;
}
