// The allocation functions of a test program, taken from malloc, with a failure that each thread can arm.
#include "support/failing_heap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace pelorus::test {
namespace {

// Counts down on each allocation of its own thread: from 2, two allocations pass and leave 0, and
// the third fails.
thread_local int64_t allocations_before_failure = -1;  // Below 0 when none is to fail.
// Outlasts the failure, so that StopFailingAllocations can still report it.
thread_local bool failed = false;
// Atomic, because the thread that frees the memory need not be the one that watches.
std::atomic<const void*> watched{nullptr};
std::atomic<bool> watched_freed{false};

// Serves all forms of operator new. For the larger alignments the size is rounded up to a whole
// multiple: 100 bytes at 64 become (100 / 64 + 1) * 64 = 128, and 0 bytes become 64.
void* Allocate(std::size_t size, std::size_t alignment) {
  if (allocations_before_failure == 0) {
    // Disarmed before the throw, so that whatever handles the exception can allocate again.
    allocations_before_failure = -1;
    failed = true;
    throw std::bad_alloc{};
  }
  // A negative count stays as it is, which keeps the thread unarmed.
  if (allocations_before_failure > 0) --allocations_before_failure;
  // 0 bytes may give null, and aligned_alloc takes only whole multiples of the alignment.
  void* memory = alignment <= alignof(std::max_align_t)
                     ? std::malloc(size == 0 ? 1 : size)
                     : std::aligned_alloc(alignment, (size / alignment + 1) * alignment);
  // Memory that has really run out throws too, but does not set `failed`.
  if (memory == nullptr) throw std::bad_alloc{};
  return memory;
}

// For the nothrow forms. They use up the same countdown, and an armed failure reaches their caller
// as null.
void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return Allocate(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Free(void* memory) noexcept {
  // A copy, because a failed exchange overwrites it with the watched address, while `memory` must
  // still be freed.
  const void* expected = memory;
  // Once only: the same address may serve a later allocation.
  if (memory != nullptr && watched.compare_exchange_strong(expected, nullptr)) watched_freed = true;
  // Comes after the check: once freed, the address could be handed out and watched anew by another
  // thread.
  std::free(memory);
}

}  // namespace

// With 0 the very next allocation fails; a negative count arms nothing.
void FailAllocationAfter(int64_t count) {
  failed = false;
  allocations_before_failure = count;
}

bool StopFailingAllocations() {
  allocations_before_failure = -1;
  return failed;
}

void WatchFreeOf(const void* address) {
  // Cleared before the new address is set, or a free that came right after could be wiped out.
  watched_freed = false;
  watched = address;
}

bool WatchedWasFreed() { return watched_freed; }

}  // namespace pelorus::test

using pelorus::test::Allocate;
using pelorus::test::AllocateOrNull;
using pelorus::test::Free;

// Up to this alignment Allocate can use malloc.
constexpr std::size_t kPlain = alignof(std::max_align_t);

void* operator new(std::size_t size) { return Allocate(size, kPlain); }
void* operator new[](std::size_t size) { return Allocate(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t& /*unused*/) noexcept { return AllocateOrNull(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t& /*unused*/) noexcept {
  return AllocateOrNull(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t& /*unused*/) noexcept {
  return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& /*unused*/) noexcept {
  return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}

// Memory from malloc and from aligned_alloc goes back through the same std::free, so all these
// forms can ignore the size and the alignment.
void operator delete(void* memory) noexcept { Free(memory); }
void operator delete[](void* memory) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t /*unused*/) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t /*unused*/) noexcept { Free(memory); }
void operator delete(void* memory, const std::nothrow_t& /*unused*/) noexcept { Free(memory); }
void operator delete[](void* memory, const std::nothrow_t& /*unused*/) noexcept { Free(memory); }
void operator delete(void* memory, std::align_val_t /*unused*/) noexcept { Free(memory); }
void operator delete[](void* memory, std::align_val_t /*unused*/) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t /*unused*/, std::align_val_t /*unused*/) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t /*unused*/, std::align_val_t /*unused*/) noexcept { Free(memory); }
void operator delete(void* memory, std::align_val_t /*unused*/, const std::nothrow_t& /*unused*/) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::align_val_t /*unused*/, const std::nothrow_t& /*unused*/) noexcept {
  Free(memory);
}
