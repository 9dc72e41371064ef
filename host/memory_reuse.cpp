// Sets the allocator's thresholds for mapping and trimming once per process.
#include "host/memory_reuse.h"

#include <malloc.h>

namespace qv::host {

void KeepFreedMemoryForReuse() {
  // Below 32 MiB (the largest mapping threshold the allocator takes) a block comes from the heap, and
  // a heap's free top is given back only beyond 64 MiB: a page's strings are far smaller.
  static const bool set = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
  }();
  (void)set;
}

}  // namespace qv::host
