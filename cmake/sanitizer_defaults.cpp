// The sanitizer runtime's defaults for every executable of the sanitizer build (linked in by
// lumexa_target_defaults). Options set in ASAN_OPTIONS and LSAN_OPTIONS still override them.
//
// intercept_tls_get_addr=0: the runtime records the thread-local block of each loaded library
// (a Qt image plug-in's libjpeg, on the user-interface thread) and guesses its length from a
// header that only glibc before 2.25 wrote in front of it. This glibc takes the block from
// malloc; when the block lands 16 bytes into a page, the guess reads the allocator's bookkeeping
// as the block's place and length, and the leak check at exit scans a range that does not exist
// and ends the process. Without the guess nothing is lost: the blocks are ordinary heap blocks,
// reached through the thread's own table of them, which the leak check still scans.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Leaks at exit that are not Lumexa's, each in one library outside it: the D-Bus library keeps the
// buffer of its session-bus connection (opened by Qt's platform integration under X11) until the
// process ends. Lumexa's own leaks are still reported and fail the exit.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// An exit that only passed over those says nothing.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
