#pragma once

// A fuzz target's own invariant: a broken one stops the run with its text, as a crash would, so
// that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}
