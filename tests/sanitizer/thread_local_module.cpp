// A library with one thread-local pointer, loaded at run time: its block on a thread comes from
// the heap when that thread first uses it.

thread_local void* held = nullptr;

extern "C" __attribute__((visibility("default"))) void* threadLocalBlock()
{
    return &held;
}
