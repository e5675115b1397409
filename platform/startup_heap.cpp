#include "platform/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// How far the heap grows in its one large step: more than the start uses.
constexpr int kStartupStep = 32 << 20;
// glibc's own step, restored after the start.
constexpr int kDefaultStep = 128 << 10;
// Blocks below this size come from the heap, so that picture buffers are reused rather than
// mapped and touched afresh each time; a free end of the heap longer than twice that goes back to
// the system, as glibc pairs the two in its adaptive scheme.
constexpr int kLargestHeapBlock = 4 << 20;
constexpr int kKeptFreeEnd = 2 * kLargestHeapBlock;
// Small blocks taken until the heap has grown once: far more than the heap holds at main().
constexpr int kMaxProbes = 256;
constexpr std::size_t kProbeSize = std::size_t(16) << 10;

bool prepared = false;

// The size of the kernel's transparent huge pages; 0 when it offers none.
std::uintptr_t hugePageSize()
{
    const char* const folder = "/sys/kernel/mm/transparent_hugepage/";
    std::string mode;
    if (!std::getline(std::ifstream(std::string(folder) + "enabled"), mode) ||
        mode.find("[never]") != std::string::npos)
        return 0;
    std::uintptr_t size = 0;
    std::ifstream(std::string(folder) + "hpage_pmd_size") >> size;
    return size;
}

std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

} // namespace

bool PrepareStartupHeap()
{
    const std::uintptr_t hugePage = hugePageSize();
    if (hugePage == 0)
        return false;
    // A sanitizer's allocator refuses the bounds.
    if (mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 0 ||
        mallopt(M_TRIM_THRESHOLD, kKeptFreeEnd) == 0 || mallopt(M_TOP_PAD, kStartupStep) == 0)
        return false;
    prepared = true;
    // The heap grows when a block no longer fits: take small blocks until the break moves.
    const std::uintptr_t before = heapEnd();
    void* probes[kMaxProbes];
    int taken = 0;
    while (taken < kMaxProbes && heapEnd() == before) {
        probes[taken] = std::malloc(kProbeSize);
        if (!probes[taken])
            break;
        ++taken;
    }
    const std::uintptr_t after = heapEnd();
    // The kernel backs only whole, aligned huge pages. Advised before the probes go back, which
    // may trim the heap's end.
    const std::uintptr_t from = (before + hugePage - 1) / hugePage * hugePage;
    const std::uintptr_t to = after / hugePage * hugePage;
    const bool advised = to > from && madvise(reinterpret_cast<void*>(from), std::size_t(to - from),
                                              MADV_HUGEPAGE) == 0;
    for (int i = 0; i < taken; ++i)
        std::free(probes[i]);
    return advised;
}

void SettleHeapAfterStart()
{
    // Every arena keeps this much free at its end: the large step was for the start alone.
    if (prepared)
        mallopt(M_TOP_PAD, kDefaultStep);
}
