#include "heap_counter.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

// glibc's own allocator, under the names it exports beside the public ones.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::ptrdiff_t> g_inUse{0};
std::atomic<std::ptrdiff_t> g_peak{0};

void counted(void* pointer)
{
    if (!pointer || !g_counting.load(std::memory_order_relaxed))
        return;
    const auto size = std::ptrdiff_t(malloc_usable_size(pointer));
    const std::ptrdiff_t now = g_inUse.fetch_add(size) + size;
    std::ptrdiff_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void released(void* pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed))
        g_inUse.fetch_sub(std::ptrdiff_t(malloc_usable_size(pointer)));
}

} // namespace

namespace heapcounter {

void start()
{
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
