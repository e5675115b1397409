// A library that leaks one heap block when asked, loaded at run time under the file name of a
// library whose leaks the executables' suppressions name, or under another.

#include <cstdlib>

namespace {
// Written and then forgotten, so that the block is allocated here and nothing reaches it.
void* volatile lastBlock = nullptr;
} // namespace

extern "C" __attribute__((visibility("default"), noinline)) void leakBlock()
{
    lastBlock = std::malloc(1032);
    lastBlock = nullptr;
}
