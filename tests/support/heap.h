// How much memory the process has allocated.
#pragma once

#include <malloc.h>

#include <cstdint>

// A sanitizer brings an allocator of its own, and this function with it.
extern "C" __attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes();

namespace pelorus::test {

inline int64_t HeapBytesInUse() {
  if (__sanitizer_get_current_allocated_bytes) return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

}  // namespace pelorus::test
