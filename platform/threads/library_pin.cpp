#include "platform/threads/library_pin.h"

#include <dlfcn.h>
#include <link.h>

LibraryPin::LibraryPin(const void* codeAddress)
{
    Dl_info info{};
    link_map* library = nullptr;
    if (!codeAddress ||
        !dladdr1(codeAddress, &info, reinterpret_cast<void**>(&library), RTLD_DL_LINKMAP) ||
        !library)
        return;
    // The program's own entry has an empty name.
    if (!library->l_name || library->l_name[0] == '\0')
        return;
    // RTLD_NOLOAD takes a reference to the library already loaded under that name and never loads
    // one that has gone meanwhile.
    m_handle = dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD);
}

LibraryPin::~LibraryPin()
{
    release();
}

void LibraryPin::release()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}
