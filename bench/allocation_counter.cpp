/*
 * Replaces the global operator new and delete so that allocations passing through them can be
 * counted and weighed. The plain and the aligned forms of new each end in one helper that counts
 * the request, takes memory from the C heap and adds its size to the live total, which may raise
 * the peak. The forms of delete below all end in Free, which takes the same size off again. The
 * three totals are relaxed atomics shared by all threads, and a caller measures a piece of work by
 * reading them before and after it.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Qt may allocate on its own threads; a relaxed counter is enough to count.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> live{0};
std::atomic<uint64_t> peak{0};

void Held(void* memory) {
  const uint64_t size = malloc_usable_size(memory);
  // fetch_add returns the old total, so adding size gives the total this call produced, whatever
  // other threads add meanwhile.
  const uint64_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
  uint64_t highest = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads highest, so the loop ends once this total is stored or another
  // thread has stored one at least as high.
  while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
  }
}

void Free(void* memory) {
  if (memory == nullptr) return;
  // The size must be read before the block is freed; it is the same usable size that Held added,
  // so the two cancel out.
  live.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
  std::free(memory);
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, while operator new must
  // return a real pointer for size 0.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    Held(memory);
    return memory;
  }
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, as aligned_alloc traditionally demands: 100 bytes at
  // 64 become 163 / 64 * 64 = 128.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
    Held(memory);
    return memory;
  }
  throw std::bad_alloc();
}
}  // namespace

uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t LiveBytes() { return live.load(std::memory_order_relaxed); }
uint64_t ResetPeakLiveBytes() {
  const uint64_t now = live.load(std::memory_order_relaxed);
  peak.store(now, std::memory_order_relaxed);
  return now;
}
uint64_t PeakLiveBytes() { return peak.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept { Free(memory); }
void operator delete[](void* memory) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Free(memory); }
