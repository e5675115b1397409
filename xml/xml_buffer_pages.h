#pragma once

// Large buffers of the XML store (a file read whole, a file's bytes being written) are fresh
// memory, and letting the copy into them fault their pages in one at a time takes longer on
// virtual machines than copying the bytes. They are mapped in one call instead.

#include <QtGlobal>

// Maps the whole pages inside buffer[0, size) for writing. Nothing depends on it: where the
// system cannot, the pages come as they are touched.
void mapBufferPages(void* buffer, qsizetype size);
