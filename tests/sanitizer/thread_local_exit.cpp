// Loads the library named on the command line, has its thread-local block of this thread start
// 16 bytes into a page, and ends. A Lumexa test process ends like this when libjpeg's block (an
// image decoded on the user-interface thread) lands there by chance; the leak check at exit must
// still end cleanly. Needs a sanitizer runtime without quarantine (the test sets it).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

namespace {

constexpr std::uintptr_t kPageSize = 4096;
// Where the runtime takes a block for one with the header that glibc before 2.25 put in front.
constexpr std::uintptr_t kOldHeaderSize = 16;
// The library's block holds its one pointer; heap blocks of this size share one size class.
constexpr std::size_t kBlockSize = sizeof(void*);
// Blocks of that class are 32 bytes apart: one in 128 starts at that offset.
constexpr int kMostTries = 1024;

// A freed heap block of the library's block size, at that offset in its page: the next
// allocation of that size gets it back. Null when none was found.
void* freedBlockAtOldHeaderOffset()
{
    std::vector<void*> taken;
    taken.reserve(kMostTries);
    void* found = nullptr;
    for (int i = 0; i < kMostTries && !found; ++i) {
        void* block = std::malloc(kBlockSize);
        if (reinterpret_cast<std::uintptr_t>(block) % kPageSize == kOldHeaderSize)
            found = block;
        else
            taken.push_back(block);
    }
    for (void* block : taken)
        std::free(block);
    std::free(found); // last, so that it is the first handed out again
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: thread_local_exit LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    auto* threadLocalBlock =
        library ? reinterpret_cast<void* (*)()>(dlsym(library, "threadLocalBlock")) : nullptr;
    if (!threadLocalBlock) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    void* freed = freedBlockAtOldHeaderOffset();
    // The first use on this thread allocates the block.
    void* block = threadLocalBlock();
    if (!freed || block != freed) {
        std::fprintf(stderr, "the block did not land 16 bytes into a page (%p): nothing shown\n",
                     block);
        return 1;
    }
    return 0;
}
