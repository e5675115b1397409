#pragma once

// What the player tests share: where the fake player plug-in is built, and a look at whether a
// library is still in memory.

#include <QString>

namespace playertest {

// The folder of FakePlayer.so, the fake item plug-in whose player can ignore its stop request.
QString fakePlayerFolder();
// True while the library at `path` is loaded in this process. Takes no lasting reference.
bool isLoaded(const QString& path);

} // namespace playertest
