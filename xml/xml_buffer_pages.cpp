#include "xml/xml_buffer_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void mapBufferPages(void* buffer, qsizetype size)
{
#if defined(MADV_POPULATE_WRITE)
    static const auto pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto begin = std::uintptr_t(buffer);
    const std::uintptr_t firstPage = (begin + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t endPage = (begin + std::uintptr_t(size)) & ~(pageSize - 1);
    if (endPage > firstPage)
        ::madvise(reinterpret_cast<void*>(firstPage), endPage - firstPage, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(buffer);
    Q_UNUSED(size);
#endif
}
