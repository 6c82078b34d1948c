// Counts the program's heap allocations: the benchmark replaces the global operator new.
// Qt's own containers allocate with malloc and are not counted; every text, chain node and
// element record of ours goes through operator new.
#pragma once

#include <cstdint>

uint64_t AllocationCount();

// The bytes held through operator new now, and the most held at once since the last reset; the
// reset returns what is held, the start the peak is measured from.
uint64_t LiveBytes();
uint64_t ResetPeakLiveBytes();
uint64_t PeakLiveBytes();
