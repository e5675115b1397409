// Loads the library named on the command line, has it leak a block, and ends: the leak check at
// exit passes over a leak of a library that the executables' suppressions name, and fails the
// exit for any other.

#include <cstdio>

#include <dlfcn.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: library_leak_exit LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    auto* leakBlock = library ? reinterpret_cast<void (*)()>(dlsym(library, "leakBlock")) : nullptr;
    if (!leakBlock) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    leakBlock();
    return 0;
}
