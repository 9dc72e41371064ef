// Keeps the memory that a large page was built in for the next one. A list that carries thousands of
// lines builds strings of a few hundred kilobytes; by default the allocator maps each such string
// anew, or hands the freed top of a worker's heap back to the system, so every request pays for
// faulting the same pages in again.
#pragma once

namespace qv::host {

// Raises the allocator's thresholds for mapping and for giving memory back, once per process.
void KeepFreedMemoryForReuse();

}  // namespace qv::host
