#pragma once

// The most heap an operation holds, counted by the allocation functions of this program (every
// malloc, operator new and Qt allocation of the process goes through them), or, built with
// AddressSanitizer, by its allocator's hooks. Counting is off outside start() and stop(), so that
// the timed runs pay nothing for it.

#include <cstddef>

namespace heapcounter {

void start();
// The most bytes allocated and not yet freed at any moment since start(); blocks allocated before
// start() and freed in between lower the count.
std::size_t stop();

} // namespace heapcounter
