#pragma once

// The program's start touches some 25 MB of fresh heap, one small page at a time, and on a
// virtual machine each first touch of a page can cost several microseconds. PrepareStartupHeap,
// called first thing in main(), makes the heap grow by one large step and asks the kernel to back
// that step with huge pages (a request the kernel may or may not grant): where it grants them,
// the start takes a quarter of the page faults. SettleHeapAfterStart, once the start is over,
// lets the heap go back to growing in small steps and handing back what is freed at its end.
//
// PrepareStartupHeap fixes the allocator's bounds for the whole run, since setting any of them
// ends glibc's adaptive threshold: blocks below 4 MB come from the heap, and the heap hands back a
// free end of over 8 MB. Where the kernel offers no transparent huge pages, or the allocator is
// not glibc's (a sanitizer's), nothing changes.

// Returns whether the grown step was advised for huge pages.
bool PrepareStartupHeap();
void SettleHeapAfterStart();
