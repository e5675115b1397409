#pragma once

// What the fake player plug-in obeys and reports, shared by the fake and the test. A library of its
// own, so that it outlives the fake when the host unloads it and the test can still watch a player
// that runs on.

namespace fakeplayer {

// Whether the fake's player ignores its stop request until release(); it honours it at start.
void setIgnoresStop(bool ignores);
bool ignoresStop();
// Lets a player that ignores its stop end.
void release();
bool released();

// Each round of the player reports how many rounds the fake's own counter has seen.
void noteRounds(long rounds);
long rounds();
// Calls of the player's end function.
void noteEnd();
int ends();

// Back to the start: honours its stop, not released, nothing reported.
void reset();

} // namespace fakeplayer
