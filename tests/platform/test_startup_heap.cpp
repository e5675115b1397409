#include "platform/startup_heap.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Block = std::unique_ptr<char, decltype(&std::free)>;

constexpr std::size_t kMiB = std::size_t(1) << 20;

Block allocate(std::size_t size)
{
    return Block(static_cast<char*>(std::malloc(size)), &std::free);
}

std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

bool kernelOffersHugePages()
{
    std::string mode;
    return std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), mode) &&
           mode.find("[never]") == std::string::npos;
}

// The "VmFlags" line of the mapping in /proc/self/smaps that holds `address`; empty when none.
std::string mappingFlags(const void* address)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= wanted && wanted < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

// The heap is prepared once in a process, as main() does.
class StartupHeap : public testing::Test
{
protected:
    static void SetUpTestSuite() { advised = kernelOffersHugePages() && PrepareStartupHeap(); }

    void SetUp() override
    {
        if (!kernelOffersHugePages())
            GTEST_SKIP() << "this kernel offers no transparent huge pages";
        ASSERT_TRUE(advised);
    }

    static bool advised;
};

bool StartupHeap::advised = false;

TEST_F(StartupHeap, LargeBlocksComeFromAHeapStepAdvisedForHugePages)
{
    // The first large block ends in the step the kernel was asked to back with huge pages.
    constexpr std::size_t kLarge = 3 * kMiB + kMiB / 2;
    const Block first = allocate(kLarge);
    ASSERT_TRUE(first);
    const std::string flags = mappingFlags(first.get() + kLarge - 1);
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    // Blocks below 4 MB grow the heap when they no longer fit, rather than each taking a mapping
    // of its own.
    const std::size_t mapped = mallinfo2().hblkhd;
    std::vector<Block> more;
    for (int i = 0; i < 12; ++i) {
        more.push_back(allocate(kLarge));
        ASSERT_TRUE(more.back());
    }
    EXPECT_EQ(mallinfo2().hblkhd, mapped);
}

TEST_F(StartupHeap, AfterTheStartTheHeapGrowsInSmallSteps)
{
    SettleHeapAfterStart();
    std::vector<Block> blocks;
    std::uintptr_t grownBy = 0;
    while (grownBy == 0 && blocks.size() < 32) {
        const std::uintptr_t before = heapEnd();
        blocks.push_back(allocate(3 * kMiB + kMiB / 2));
        ASSERT_TRUE(blocks.back());
        grownBy = heapEnd() - before;
    }
    EXPECT_GT(grownBy, 0u);
    EXPECT_LT(grownBy, 8 * kMiB);
}

} // namespace
