#include "heap_counter.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::ptrdiff_t> g_inUse{0};
std::atomic<std::ptrdiff_t> g_peak{0};

void countAllocated(std::ptrdiff_t size)
{
    const std::ptrdiff_t now = g_inUse.fetch_add(size) + size;
    std::ptrdiff_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

// Built with AddressSanitizer, whose allocator serves every block and reports each to hooks: a
// malloc of this program's own would take the blocks away from it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, std::size_t),
                                              void (*freed)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace {

void sanitizerAllocated(const volatile void*, std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        countAllocated(std::ptrdiff_t(size));
}

void sanitizerFreed(const volatile void* pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed))
        g_inUse.fetch_sub(std::ptrdiff_t(__sanitizer_get_allocated_size(pointer)));
}

void installCounting()
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(&sanitizerAllocated, &sanitizerFreed) != 0;
    (void)installed;
}

} // namespace

#else

// glibc's own allocator, under the names it exports beside the public ones.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

void counted(void* pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed))
        countAllocated(std::ptrdiff_t(malloc_usable_size(pointer)));
}

void released(void* pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed))
        g_inUse.fetch_sub(std::ptrdiff_t(malloc_usable_size(pointer)));
}

// The allocation functions below count from the start.
void installCounting() {}

} // namespace

#endif

namespace heapcounter {

void start()
{
    installCounting();
    g_inUse.store(0);
    g_peak.store(0);
    g_counting.store(true);
}

std::size_t stop()
{
    g_counting.store(false);
    return std::size_t(g_peak.load());
}

} // namespace heapcounter

#if !defined(__SANITIZE_ADDRESS__)

extern "C" {

void* malloc(std::size_t size)
{
    void* pointer = __libc_malloc(size);
    counted(pointer);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size)
{
    void* pointer = __libc_calloc(count, size);
    counted(pointer);
    return pointer;
}

void* realloc(void* pointer, std::size_t size)
{
    released(pointer);
    void* moved = __libc_realloc(pointer, size);
    // A failed realloc leaves the old block in place.
    counted(moved ? moved : (size != 0 ? pointer : nullptr));
    return moved;
}

void free(void* pointer)
{
    released(pointer);
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    void* pointer = __libc_memalign(alignment, size);
    counted(pointer);
    return pointer;
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    void* pointer = memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}

} // extern "C"

#endif
