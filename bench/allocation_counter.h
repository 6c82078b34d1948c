// Counts the program's heap allocations: the benchmark replaces the global operator new.
// Qt's own containers allocate with malloc and are not counted; every text, chain node and
// element record of ours goes through operator new.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
