#include "core/heap_reuse.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Up to 64 MB free at the top of the heap stays mapped. Setting the trim threshold stops
  // glibc from adapting its mmap threshold, so that one is fixed at the most it would adapt to
  // (32 MB): phase rows of large arrays stay on the heap rather than in mappings of their own.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}
